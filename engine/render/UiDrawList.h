#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

// What a UI quad samples: plain colour, or the font atlas's coverage (alpha) times the colour.
enum class UiTexture : std::uint8_t { White, Font };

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
