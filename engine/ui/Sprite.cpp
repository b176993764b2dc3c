#include "engine/ui/Sprite.h"

#include "engine/content/ContentFileCodec.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/PngReader.h"

namespace engine::content {

inline constexpr char kPngFile[] = "a PNG file";
// Declared before the registration below, the only place that reads a sprite file.
template <>
struct Codec<SpriteFile> : ContentFileCodec<SpriteFile, SpritePixels, ReadPngFile, kPngFile> {};

}  // namespace engine::content

namespace engine {

RANKFIRE_ASSET(Sprite) { t.Field("file", &Sprite::file); }

}  // namespace engine
