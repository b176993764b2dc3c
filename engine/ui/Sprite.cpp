#include "engine/ui/Sprite.h"

#include <optional>

#include "engine/content/ContentFilePath.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/PngReader.h"

namespace engine::content {

// The picture is decoded while the asset reads, so that a missing or broken one is a load error naming the
// asset file and the field, like any other content mistake. Declared before the registration below, the only
// place that reads a sprite file.
template <>
struct Codec<SpriteFile> {
    static void Read(const Json& j, SpriteFile& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        const std::optional<std::string> full = ReadContentFilePath(j, "a PNG file", ctx);
        if (!full) return;
        SpritePixels pixels;
        std::string error;
        if (!ReadPngFile(*full, pixels, error)) {
            ctx.Error(error);
            return;
        }
        out.path = j.get<std::string>();
        out.data = std::make_shared<const SpritePixels>(std::move(pixels));
    }
    static Json Write(const SpriteFile& v, const DumpContext&) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
    static void Copy(const SpriteFile& from, SpriteFile& to, const CloneContext&) { to = from; }
};

}  // namespace engine::content

namespace engine {

RANKFIRE_ASSET(Sprite) { t.Field("file", &Sprite::file); }

}  // namespace engine
