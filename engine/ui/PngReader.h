#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

// PNG files of any depth and colour type, converted to 8-bit RGBA with straight alpha, rows from the top. On
// failure `error` says what is wrong with the file (with the decoder's reason) and `out` is left as it was.
bool DecodePng(std::span<const std::uint8_t> bytes, SpritePixels& out, std::string& error);
bool ReadPngFile(const std::string& path, SpritePixels& out, std::string& error);

}  // namespace engine
