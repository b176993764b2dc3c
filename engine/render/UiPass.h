#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/InstancedGeometry.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Draws a UiDrawList over the frame in one instanced draw: list order is draw order, straight alpha blended,
// rounded corners cut smoothly. Needs a current GL context for its whole life.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // The font atlas: one byte of coverage per texel, rows from the top. Copied to the GPU now; call again
    // whenever the atlas changes. Until the first call, font quads sample full coverage.
    void SetFontImage(int width, int height, std::span<const std::uint8_t> coverage);

    // Returns the draw calls it made (0 for an empty list).
    int Draw(const UiDrawList& list, int screenWidth, int screenHeight);

private:
    struct QuadInstance {
        float rect[4];    // min x, min y, max x, max y: pixels
        float uv[4];      // u at the left, v at the top, u at the right, v at the bottom
        float color[4];
        float params[4];  // corner radius (pixels), 1 when it samples the font, unused, unused
    };

    GlProgram _program;
    GLint _uScreenSize, _uFont;
    InstancedGeometry _rects;
    GLuint _fontTexture = 0;
    std::vector<QuadInstance> _quads;
};

}  // namespace engine
