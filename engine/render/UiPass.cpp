/*
 * Copies a UiDrawList into instance data and draws it over a shared unit square, in runs that each
 * use at most one sprite texture. Draw fills _quads with one entry per listed quad in the same
 * order, so run bounds found by walking the list also index the instances. The font is bound to
 * texture unit 0 and sprites to unit 1. Sprite pixels are premultiplied on upload and divided back
 * in the fragment shader, so those two steps depend on each other.
 */
#include "engine/render/UiPass.h"

#include <cstddef>
#include <string>

#include "engine/core/Failure.h"
#include "engine/render/GlBuffers.h"

namespace engine {

namespace {

// vFromCentre is taken before the turn, so the fragment shader measures the rounded corners as if
// the quad were upright. On an 800 x 600 screen pixel (400, 300) lands at (0, 0), the middle of
// clip space.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iRect;
layout(location = 2) in vec4 iUv;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iParams;
uniform vec2 uScreenSize;
out vec2 vFromCentre;
out vec2 vHalfSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
    vec2 pixel = mix(iRect.xy, iRect.zw, aCorner);
    vHalfSize = (iRect.zw - iRect.xy) * 0.5;
    vec2 centre = iRect.xy + vHalfSize;
    vFromCentre = pixel - centre;
    // A turned quad: its corners turned about its centre; the rounding is worked out upright.
    float c = cos(iParams.z);
    float s = sin(iParams.z);
    pixel = centre + vec2(c * vFromCentre.x - s * vFromCentre.y, s * vFromCentre.x + c * vFromCentre.y);
    // The texture's rows run down from its top while the screen's Y runs up.
    vUv = vec2(mix(iUv.x, iUv.z, aCorner.x), mix(iUv.w, iUv.y, aCorner.y));
    vColor = iColor;
    vParams = iParams.xy;
    gl_Position = vec4(pixel / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vFromCentre;
in vec2 vHalfSize;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
uniform sampler2D uFont;
uniform sampler2D uSprite;
out vec4 fragColor;
void main() {
    // Distance outside the rounded rectangle; a one-pixel ramp smooths its edge.
    float radius = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
    vec2 q = abs(vFromCentre) - vHalfSize + radius;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    vec4 color = vColor;
    if (vParams.y > 1.5) {
        // Stored premultiplied, so that filtering at a shape's edge does not pull in the transparent pixels'
        // colour; straight again for the blend.
        vec4 texel = texture(uSprite, vUv);
        color = vec4(texel.a > 0.0 ? vColor.rgb * texel.rgb / texel.a : vColor.rgb, vColor.a * texel.a);
    } else if (vParams.y > 0.5) {
        coverage *= texture(uFont, vUv).r;
    }
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

}  // namespace

// Two triangles over the unit square, stretched over each quad's rect.
constexpr float kCorners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};

UiPass::UiPass() : _program("ui", kUiVertex, kUiFragment), _rects(kCorners) {
    _uScreenSize = _program.Uniform("uScreenSize");
    _uFont = _program.Uniform("uFont");
    _uSprite = _program.Uniform("uSprite");
    _rects.DescribeInstances([] {
        VertexAttribute(1, 4, sizeof(QuadInstance), offsetof(QuadInstance, rect), 1);
        VertexAttribute(2, 4, sizeof(QuadInstance), offsetof(QuadInstance, uv), 1);
        VertexAttribute(3, 4, sizeof(QuadInstance), offsetof(QuadInstance, color), 1);
        VertexAttribute(4, 4, sizeof(QuadInstance), offsetof(QuadInstance, params), 1);
    });

    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Only level 0 is uploaded for the font. The default minifying filter expects mip levels, and
    // without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::uint8_t full = 255;
    SetFontImage(1, 1, {&full, 1});
}

UiPass::~UiPass() {
    glDeleteTextures(1, &_fontTexture);
    for (const SpriteTexture& s : _sprites) glDeleteTextures(1, &s.texture);
}

void UiPass::SetFontImage(int width, int height, std::span<const std::uint8_t> coverage) {
    // Checked before any GL call, so a rejected image leaves the current one in place. The sides
    // are widened before they are multiplied, so the product is not worked out in int.
    if (width <= 0 || height <= 0 ||
        coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw ArgumentOutOfRange("coverage", "a font image of " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " needs that many bytes, not " +
                                                 std::to_string(coverage.size()) + ".");
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Rows are packed bytes. Under the default alignment of 4, a row 5 texels wide would be read
    // as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
}

int UiPass::Draw(const UiDrawList& list, int screenWidth, int screenHeight) {
    const auto& quads = list.Quads();
    if (quads.empty()) return 0;
    _quads.clear();
    for (const UiQuad& q : quads) {
        // A Sprite quad without a picture falls back to plain colour; the run walk below skips it
        // by the same test.
        const float samples = q.texture == UiTexture::Font                            ? 1.0f
                              : q.texture == UiTexture::Sprite && q.sprite != nullptr ? 2.0f
                                                                                      : 0.0f;
        // The third parameter is the turn in radians, which the vertex shader reads as iParams.z.
        _quads.push_back({{q.rect.min.x, q.rect.min.y, q.rect.max.x, q.rect.max.y},
                          {q.uv.min.x, q.uv.min.y, q.uv.max.x, q.uv.max.y},
                          {q.color.r, q.color.g, q.color.b, q.color.a},
                          {q.cornerRadius, samples, q.turn, 0.0f}});
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The alpha factors differ from the colour's so that an opaque frame stays opaque: a source
    // alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_uScreenSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glUniform1i(_uFont, 0);
    glUniform1i(_uSprite, 1);
    // Plain and font quads go with any sprite: a run ends only where a second sprite comes.
    int calls = 0;
    std::size_t begin = 0;
    GLuint sprite = 0;
    // For sprite A, plain, A, font, sprite B, the walk draws [0, 4) with A and leaves [4, 5) for
    // B: two calls. While `sprite` is 0 none has been met, so leading plain quads join the first
    // sprite's run.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (quads[i].texture != UiTexture::Sprite || quads[i].sprite == nullptr) continue;
        const GLuint texture = TextureOf(quads[i].sprite);
        if (sprite != 0 && texture != sprite) {
            DrawRun(begin, i, sprite);
            ++calls;
            begin = i;
        }
        sprite = texture;
    }
    // Never empty: the list has at least one quad, and begin is always the index of one.
    DrawRun(begin, quads.size(), sprite);
    // DrawRun leaves unit 1 active, while SetFontImage binds to whichever unit is current.
    glActiveTexture(GL_TEXTURE0);
    return calls + 1;
}

void UiPass::DrawRun(std::size_t begin, std::size_t end, GLuint sprite) {
    glActiveTexture(GL_TEXTURE1);
    // Bound again for each run, because TextureOf may just have bound the next run's new texture
    // to this unit.
    glBindTexture(GL_TEXTURE_2D, sprite);
    _rects.Draw(_quads.data() + begin, (end - begin) * sizeof(QuadInstance), end - begin);
}

// Matches by pointer, not by content: equal pictures held in separate objects get a texture each.
// The entry shares ownership, so the pixels live as long as the pass.
GLuint UiPass::TextureOf(const std::shared_ptr<const SpritePixels>& pixels) {
    for (const SpriteTexture& s : _sprites)
        if (s.pixels == pixels) return s.texture;
    const SpritePixels& p = *pixels;
    // Thrown before a texture is generated, so a bad picture leaves neither a GL name nor an entry
    // behind.
    if (p.width <= 0 || p.height <= 0 ||
        p.rgba.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4)
        throw ArgumentOutOfRange("sprite", "a picture of " + std::to_string(p.width) + " x " +
                                               std::to_string(p.height) + " needs 4 bytes a pixel, not " +
                                               std::to_string(p.rgba.size()) + " in all.");
    _premultiplied.resize(p.rgba.size());
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const unsigned alpha = p.rgba[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100. Alpha 255
        // leaves a channel unchanged and alpha 0 clears it, which is why the shader tests for zero
        // before dividing.
        for (std::size_t c = 0; c < 3; ++c)
            _premultiplied[i + c] = static_cast<std::uint8_t>((p.rgba[i + c] * alpha + 127u) / 255u);
        _premultiplied[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // This filter reads the mip chain, so the levels have to be generated after level 0 is
    // uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _premultiplied.data());
    // Icons are drawn smaller than they are stored: the mip levels keep them smooth there.
    glGenerateMipmap(GL_TEXTURE_2D);
    _sprites.push_back({pixels, texture});
    return texture;
}

}  // namespace engine
