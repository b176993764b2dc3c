#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Failure.h"
#include "engine/render/TestFont.h"

using namespace engine;

namespace {

// The summed coverage of the atlas texels under a glyph's uv rect.
long CoverageUnder(const FontAtlas& font, const Glyph& glyph) {
    const int x0 = static_cast<int>(glyph.uv.min.x * font.Width()),
              x1 = static_cast<int>(glyph.uv.max.x * font.Width());
    const int y0 = static_cast<int>(glyph.uv.min.y * font.Height()),
              y1 = static_cast<int>(glyph.uv.max.y * font.Height());
    long sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += font.Coverage()[static_cast<std::size_t>(y * font.Width() + x)];
    return sum;
}

TEST(FontAtlas, BakesInkForLettersAndNoneForBlanks) {
    const FontAtlas& font = rendertest::TestFont();
    ASSERT_EQ(font.Coverage().size(), static_cast<std::size_t>(font.Width() * font.Height()));
    const Glyph& a = font.GlyphFor(U'A');
    EXPECT_GT(CoverageUnder(font, a), 0);
    EXPECT_GT(a.box.width(), 0.0f);
    // A capital stands on the baseline and reaches most of the way up the line.
    EXPECT_NEAR(a.box.min.y, 0.0f, 1.0f);
    EXPECT_GT(a.box.max.y, font.Ascent(font.BaseSize()) * 0.6f);
    EXPECT_LE(a.box.max.y, font.Ascent(font.BaseSize()) + 1.0f);

    const Glyph& space = font.GlyphFor(U' ');
    EXPECT_EQ(CoverageUnder(font, space), 0);
    EXPECT_EQ(space.box.width() * space.box.height(), 0.0f);
    EXPECT_GT(space.advance, 0.0f);  // it still moves the pen
    // 'g' hangs below the baseline.
    EXPECT_LT(font.GlyphFor(U'g').box.min.y, -1.0f);
}

TEST(FontAtlas, MeasuresAtAnySizeInProportionToTheBase) {
    const FontAtlas& font = rendertest::TestFont();
    const float base = font.BaseSize();
    EXPECT_NEAR(font.LineWidth("Hello, world", base * 2.0f), 2.0f * font.LineWidth("Hello, world", base), 1e-3f);
    EXPECT_NEAR(font.LineHeight(20.0f) * 2.0f, font.LineHeight(40.0f), 1e-4f);
    // The size is a line's height from its top to its bottom; baselines are at least that far apart.
    EXPECT_NEAR(font.Ascent(base) + font.Descent(base), base, 0.5f);
    EXPECT_GE(font.LineHeight(base), font.Ascent(base) + font.Descent(base) - 1e-3f);
    EXPECT_EQ(font.LineWidth("", base), 0.0f);
    // Kerning pulls some pairs together: "AV" is narrower than its two letters apart.
    EXPECT_LT(font.LineWidth("AV", base), font.LineWidth("A", base) + font.LineWidth("V", base) - 0.5f);
}

TEST(FontAtlas, ReadsUtf8AndShowsWhatItLacksAsOneQuestionMark) {
    const FontAtlas& font = rendertest::TestFont();
    const float size = 32.0f;
    struct Case {
        const char* text;
        const char* shownAs;
    };
    for (const Case& c : {Case{"a\xC3\x97"
                               "b",
                               "a?b"},                      // U+00D7, two bytes
                          Case{"\xE2\x80\xA6", "?"},        // U+2026, three bytes
                          Case{"\xF0\x9F\x99\x82!", "?!"},  // U+1F642, four bytes
                          Case{"x\xC3", "x?"},              // cut short
                          Case{"\x80\x80", "??"}}) {        // stray continuation bytes
        int count = 0;
        font.WalkLine(c.text, size, [&](const Glyph&, float, float) { ++count; });
        EXPECT_EQ(count, static_cast<int>(std::string(c.shownAs).size())) << c.shownAs;
        EXPECT_FLOAT_EQ(font.LineWidth(c.text, size), font.LineWidth(c.shownAs, size)) << c.shownAs;
    }
}

TEST(FontAtlas, AFileThatIsNoFontIsNamed) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string missing = (dir / "rankfire-no-such-font.ttf").string();
    const std::string notAFont = (dir / "rankfire-not-a-font.ttf").string();
    std::ofstream(notAFont) << "just some text, long enough to look at its header";

    for (const std::string& path : {missing, notAFont}) {
        try {
            FontAtlas font(path);
            ADD_FAILURE() << "no failure for " << path;
        } catch (const Failure& e) {
            EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
        }
    }
    std::remove(notAFont.c_str());
    try {
        FontAtlas font(FontAtlas::kDefaultFontPath, 0.0f);
        ADD_FAILURE() << "no failure for a base size of 0";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "basePixelSize");
    }
}

}  // namespace
