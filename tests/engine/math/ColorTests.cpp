/*
 * Checks Color's hex text conversions and its blending. Text goes through TryParseHex or FromHex
 * into float channels, and ToHex or ToHexRGBA turns channels back into text. Tables of cases pin
 * down the accepted and refused spellings, and a loop over the 256 byte values closes the round
 * trip. Expected colours are built from bytes divided by 255.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"

using engine::Color;

namespace {

Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The target starts as opaque black, which no row expects, so a parse that returned true without
// writing would fail.
TEST(ColorTest, ParsesHexWithOrWithoutHashAndAlpha) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six digits imply alpha FF; with eight, the last pair is alpha, so 00000080 gives 128 / 255.
    const Case cases[] = {
        {"E22121", FromBytes(0xE2, 0x21, 0x21)},
        {"#E22121FF", FromBytes(0xE2, 0x21, 0x21)},
        {"#e22121", FromBytes(0xE2, 0x21, 0x21)},
        {"0a0B0c", FromBytes(0x0A, 0x0B, 0x0C)},
        {"00000080", FromBytes(0, 0, 0, 0x80)},
        {"#FFFFFF", Color::white()},
        {"#00000000", Color::clear()},
        {"123456", FromBytes(0x12, 0x34, 0x56)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color parsed = Color::black();
        ASSERT_TRUE(Color::TryParseHex(c.text, parsed));
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(Color::FromHex(c.text), c.expected);
    }
}

TEST(ColorTest, RejectsMalformedHex) {
    const char* const cases[] = {"",         "#",
                                 "E2212",    "E22121F",
                                 "GG0000",   "#E22121FF00",
                                 "E2 121",   "##E22121",
                                 "0xE22121", "E22121#",
                                 "-E22121",  "e22121 ",
                                 "gg0000",   "\xC3\x89\xC3\x89\xC3\x89"};  // six bytes, but not hex digits
    // Four different values expose a partial write: storing red before meeting the space in "E2
    // 121" would change r.
    const Color untouched{0.25f, 0.5f, 0.75f, 0.125f};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Color color = untouched;
        EXPECT_FALSE(Color::TryParseHex(text, color));
        EXPECT_EQ(color, untouched);
        // FromHex has no result flag, so malformed text shows up as magenta.
        EXPECT_EQ(Color::FromHex(text), Color::magenta());
    }
}

TEST(ColorTest, FormatsUpperCaseHexClampedAndRounded) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    const Case cases[] = {
        {Color::red(), "FF0000", "FF0000FF"},
        {FromBytes(0xE2, 0x21, 0x21), "E22121", "E22121FF"},
        {Color::clear(), "000000", "00000000"},
        {{2.0f, -1.0f, 0.5f, 0.5f}, "FF0080", "FF008080"},          // clamped; 127.5 rounds to even 128
        {{0.25f, 0.75f, 1.0f / 3.0f, 0.0f}, "40BF55", "40BF5500"},  // 63.75, 191.25, 85 to the nearest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(c.color.ToHex(), c.rgb);
        EXPECT_EQ(c.color.ToHexRGBA(), c.rgba);
    }
}

TEST(ColorTest, EveryByteSurvivesParseAndFormat) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int value = 0; value < 256; ++value) {
        // High digit first: 226 gives 14 and 2, "E2", and the text becomes "E200E2E2". Braces make
        // a string of two characters; parentheses would mean a count and a character.
        const std::string byte{kDigits[value >> 4], kDigits[value & 15]};
        const std::string text = byte + "00" + byte + byte;
        SCOPED_TRACE(text);
        const Color color = Color::FromHex(text);
        EXPECT_EQ(color.ToHexRGBA(), text);
        EXPECT_EQ(color.ToHex(), text.substr(0, 6));
    }
}

TEST(ColorTest, LerpBlendsAllChannelsWithClampedT) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), 3.0f), Color::blue());
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), -3.0f), Color::red());
    EXPECT_EQ((Color{0.1f, 0.2f, 0.3f}).a, 1.0f);  // alpha left out means opaque
    EXPECT_EQ(Color::yellow(), (Color{1.0f, 1.0f, 0.0f, 1.0f}));
}

}  // namespace
