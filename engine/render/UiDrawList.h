#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

// What a UI quad samples: plain colour, the font atlas's coverage (alpha) times the colour, or a sprite's
// picture tinted (multiplied) by the colour.
enum class UiTexture : std::uint8_t { White, Font, Sprite };

// One rectangle of the UI pass, in screen pixels (origin bottom-left, Y up), drawn in list order (back to front).
struct UiQuad {
    Rect rect;
    // Texture coordinates 0..1 (origin top-left of the texture); unused for White. The rect's top-left corner
    // (min.x, max.y) samples uv.min and its bottom-right corner (max.x, min.y) samples uv.max, so the image is
    // upright on the screen.
    Rect uv;
    // Premultiplied by nothing: straight alpha, with every CanvasGroup's alpha already folded in.
    Color color;
    UiTexture texture = UiTexture::White;
    // Pixels; 0 is a sharp rectangle.
    float cornerRadius = 0.0f;
    // The picture of a Sprite quad; null for the others. Shared, so that the pass can key its uploaded
    // textures by it without a freed picture's address ever standing for a new one.
    std::shared_ptr<const SpritePixels> sprite;
    // Radians counter-clockwise about the rect's centre: the rect is the quad upright.
    float turn = 0.0f;
};

// The UI of one frame as the GPU pass draws it. Built on the CPU from the canvases, so it is tested headless;
// its storage is kept between frames, so a frame's build allocates nothing once it has grown.
class UiDrawList {
public:
    void Clear() { _quads.clear(); }
    void Add(const UiQuad& quad) { _quads.push_back(quad); }
    const std::vector<UiQuad>& Quads() const { return _quads; }

private:
    std::vector<UiQuad> _quads;
};

}  // namespace engine
