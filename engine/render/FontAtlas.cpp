/*
 * Bakes a range of characters from a TrueType file into one coverage image and decodes the UTF-8
 * text that is laid out with it. The constructor does all the font work up front: it packs the
 * bitmaps, then converts boxes, texture coordinates, line metrics and kerning to pixels at the
 * base size. After that the font file is no longer needed, and measuring text is table lookups and
 * scaling. NextCharacter turns bytes into characters, which the header's WalkLine maps to glyph
 * slots.
 */
#include "engine/render/FontAtlas.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Failure.h"
#include "engine/core/Format.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// It lies outside the baked range, so SlotOf turns it into the slot of '?'.
constexpr char32_t kReplacement = 0xFFFD;
// Empty texels around each glyph, so that filtering at a glyph's edge never reads its neighbour.
constexpr int kPadding = 2;

std::vector<unsigned char> ReadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(Format("Cannot read the font file '{0}': {1}.", path, std::strerror(errno)));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FontAtlas::FontAtlas(const std::string& fontPath, float basePixelSize) : _baseSize(basePixelSize) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(basePixelSize > 0.0f))
        throw ArgumentOutOfRange("basePixelSize",
                                 Format("A font's base size must be above 0 pixels, not {0}.", basePixelSize));
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay alive
    // until the last kerning query below.
    const std::vector<unsigned char> file = ReadFontFile(fontPath);
    stbtt_fontinfo font;
    // Shorter than a font's header: the baker would read past its end.
    const int offset = file.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font, file.data(), offset))
        throw Failure(Format("The file '{0}' holds no TrueType font.", fontPath));

    // The smallest square that takes every glyph at this size.
    std::array<stbtt_packedchar, kCount> packed{};
    bool fits = false;
    // Tries 256, 512, 1024, 2048 and 4096 in turn. Each try starts from a cleared image, since a
    // failed one may have left some glyphs in it, and overwrites the packed positions.
    for (int side = 256; side <= 4096 && !fits; side *= 2) {
        _width = _height = side;
        _coverage.assign(static_cast<std::size_t>(side) * side, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, _coverage.data(), side, side, 0, kPadding, nullptr))
            throw Failure(Format("Cannot start baking the font '{0}'.", fontPath));
        fits = stbtt_PackFontRange(&pack, file.data(), 0, basePixelSize, static_cast<int>(kFirst), kCount,
                                   packed.data()) != 0;
        // Runs whether or not the glyphs fitted, as the context owns memory that each try
        // allocates anew.
        stbtt_PackEnd(&pack);
    }
    if (!fits)
        throw Failure(
            Format("The font '{0}' at {1} pixels does not fit a 4096 x 4096 atlas.", fontPath, basePixelSize));

    const float width = static_cast<float>(_width), height = static_cast<float>(_height);
    // Negating y also swaps the two edges: a bitmap from yoff -30 to yoff2 5 becomes a box from -5
    // to 30, so the lower edge still comes first.
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
        Glyph& glyph = _glyphs[static_cast<std::size_t>(i)];
        glyph.advance = p.xadvance;
        // The baker measures down from the baseline; the UI measures up.
        glyph.box = {{p.xoff, -p.yoff2}, {p.xoff2, -p.yoff}};
        glyph.uv = {{p.x0 / width, p.y0 / height}, {p.x1 / width, p.y1 / height}};
    }

    // The scale makes ascent plus descent equal the base size. With 1900 and -500 font units at 48
    // pixels it is 48 / 2400 = 0.02, giving an ascent of 38 and a descent of 10.
    const float scale = stbtt_ScaleForPixelHeight(&font, basePixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * scale;
    // The font gives descent as a negative number below the baseline; the class keeps it positive.
    _descent = static_cast<float>(-descent) * scale;
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;

    // The range from space to '~' has 95 characters, so this holds 9025 pairs. 'A' (slot 33)
    // before 'V' (slot 54) is at 33 * 95 + 54 = 3189.
    _kerning.resize(static_cast<std::size_t>(kCount) * kCount);
    for (int left = 0; left < kCount; ++left)
        for (int right = 0; right < kCount; ++right)
            _kerning[static_cast<std::size_t>(left * kCount + right)] =
                static_cast<float>(stbtt_GetCodepointKernAdvance(&font, static_cast<int>(kFirst) + left,
                                                                 static_cast<int>(kFirst) + right)) *
                scale;
}

// `at` must be inside the text on entry. At least one byte is consumed whatever it holds, so a
// loop over malformed text still ends.
char32_t FontAtlas::NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // How many continuation bytes the lead byte announces; none for a stray continuation or an invalid lead.
    const int following = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0) return kReplacement;
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 82 AC gives
    // 2, then 0x82, then 0x20AC, the euro sign.
    char32_t character = lead & (0x3Fu >> following);
    for (int i = 0; i < following; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it: C3 41
        // yields U+FFFD and then 'A'.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kReplacement;
        character = (character << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return character;
}

}  // namespace engine
