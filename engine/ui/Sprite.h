#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// Decoded RGBA pixels of a picture, rows from the top, 4 bytes a pixel (straight alpha).
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A PNG file under the content folder and its decoded pixels, read when the sprite's asset file loads.
struct SpriteFile {
    std::string path;  // relative to the content folder, e.g. "sprites/Guy.png"
    std::shared_ptr<const SpritePixels> data;
};

// A picture the UI draws in an image (assets/Guy.json: {"type": "Sprite", "fields": {"file": "sprites/Guy.png"}});
// a sprite without data is legal headless and draws as the image's plain colour.
class Sprite : public Asset {
public:
    SpriteFile file;

    bool HasData() const { return file.data != nullptr; }
    // nullptr without data.
    const SpritePixels* Data() const { return file.data.get(); }
    void SetData(SpritePixels pixels) { file.data = std::make_shared<const SpritePixels>(std::move(pixels)); }
};

}  // namespace engine
