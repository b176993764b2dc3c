#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/InstancedGeometry.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Draws a UiDrawList over the frame in instanced draws: list order is draw order, straight alpha blended,
// rounded corners cut smoothly. One draw takes the whole list unless it shows several sprites, when a draw ends
// wherever the next quad needs another sprite than the one bound. Each sprite's picture is uploaded the first
// time it is drawn and kept as long as the pass. Needs a current GL context for its whole life.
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
        float params[4];  // corner radius (pixels), what it samples (0 none, 1 font, 2 sprite), unused, unused
    };
    struct SpriteTexture {
        std::shared_ptr<const SpritePixels> pixels;
        GLuint texture;
    };

    // The sprite's texture, uploaded now if it is the first time.
    GLuint TextureOf(const std::shared_ptr<const SpritePixels>& pixels);
    void DrawRun(std::size_t begin, std::size_t end, GLuint sprite);

    GlProgram _program;
    GLint _uScreenSize, _uFont, _uSprite;
    InstancedGeometry _rects;
    GLuint _fontTexture = 0;
    std::vector<QuadInstance> _quads;
    // Few and small (icons): found by a walk, without a hash.
    std::vector<SpriteTexture> _sprites;
    std::vector<std::uint8_t> _premultiplied;  // scratch of an upload
};

}  // namespace engine
