#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

// One baked character at the atlas's base size.
struct Glyph {
    // Pixels the pen moves on after it.
    float advance = 0.0f;
    // Its bitmap around the pen on the baseline, in pixels with Y up; no area for a blank (space).
    Rect box;
    // Where the bitmap sits in the coverage image: 0..1, origin top-left.
    Rect uv;
};

// The UI's font: printable ASCII of one TrueType file, baked once at a base pixel size into an 8-bit coverage
// image that the renderer uploads as the Font texture. Text of any size scales the base glyphs, so one image
// serves every label. A character the atlas lacks shows as '?'.
class FontAtlas {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Big enough that the HUD's large numbers stay sharp; smaller text is drawn scaled down.
    static constexpr float kDefaultBaseSize = 48.0f;

    // Raises Failure naming the path when the file cannot be read or holds no font, and naming the size when
    // it is not above 0.
    explicit FontAtlas(const std::string& fontPath = kDefaultFontPath, float basePixelSize = kDefaultBaseSize);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Width x Height bytes, row by row from the top (v = 0): 0 uncovered, 255 fully covered.
    const std::vector<std::uint8_t>& Coverage() const { return _coverage; }
    float BaseSize() const { return _baseSize; }

    // Its own glyph, or that of '?' when the atlas does not hold the character.
    const Glyph& GlyphFor(char32_t character) const { return _glyphs[SlotOf(character)]; }

    // Line metrics at `fontSize` pixels, all positive: the baseline's distance below the top of a line and
    // above its bottom, and from one baseline to the next.
    float Ascent(float fontSize) const { return _ascent * fontSize / _baseSize; }
    float Descent(float fontSize) const { return _descent * fontSize / _baseSize; }
    float LineHeight(float fontSize) const { return _lineHeight * fontSize / _baseSize; }

    // Lays the characters of one line of UTF-8 text side by side at `fontSize`, the pen starting at 0 with
    // kerning between neighbours: calls visit(glyph, penX, scale) for each, scale being fontSize over the base
    // size. Returns where the pen ends: the line's width.
    template <typename Visit>
    float WalkLine(std::string_view line, float fontSize, Visit&& visit) const;
    float LineWidth(std::string_view line, float fontSize) const {
        return WalkLine(line, fontSize, [](const Glyph&, float, float) {});
    }

    // The character starting at `at` in UTF-8 text, moving `at` past it; U+FFFD for a malformed sequence.
    static char32_t NextCharacter(std::string_view text, std::size_t& at);

private:
    static constexpr char32_t kFirst = U' ';
    static constexpr int kCount = U'~' - U' ' + 1;

    static int SlotOf(char32_t character) {
        return character >= kFirst && character < kFirst + kCount ? static_cast<int>(character - kFirst)
                                                                  : static_cast<int>(U'?' - kFirst);
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _coverage;
    float _baseSize = 0.0f;
    float _ascent = 0.0f, _descent = 0.0f, _lineHeight = 0.0f;
    std::array<Glyph, kCount> _glyphs{};
    // Base-size pixels added between a pair of slots (left * kCount + right): negative pulls them together.
    std::vector<float> _kerning;
};

template <typename Visit>
float FontAtlas::WalkLine(std::string_view line, float fontSize, Visit&& visit) const {
    const float scale = fontSize / _baseSize;
    float pen = 0.0f;
    int previous = -1;
    for (std::size_t at = 0; at < line.size();) {
        const int slot = SlotOf(NextCharacter(line, at));
        if (previous >= 0) pen += _kerning[static_cast<std::size_t>(previous * kCount + slot)] * scale;
        const Glyph& glyph = _glyphs[slot];
        visit(glyph, pen, scale);
        pen += glyph.advance * scale;
        previous = slot;
    }
    return pen;
}

}  // namespace engine
