/*
 * Checks how a Gradient turns separate lists of colour keys and alpha keys into one colour at a
 * given time. The tests fill the lists directly, call Evaluate, and compare results as eight-digit
 * hex. They cover times between and beyond the keys, unsorted keys, two keys at one time, and
 * missing keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Gradient.h"

using engine::Color;
using engine::Gradient;

namespace {

// Comparing hex hides float differences smaller than a byte step. A channel of 0.5 is a tie,
// 127.5, printed as 80; a result slightly below it would print 7F.
std::string Text(Color c) { return c.ToHexRGBA(); }

// Red through yellow to green, fading in over the first half.
Gradient RedYellowGreen() {
    Gradient g;
    g.colorKeys = {{Color::red(), 0.0f}, {Color::yellow(), 0.5f}, {Color::green(), 1.0f}};
    g.alphaKeys = {{0.0f, 0.0f}, {1.0f, 0.5f}};
    return g;
}

TEST(GradientTest, RunsStraightBetweenTheNearestKeysAndHoldsTheEndsBeyond) {
    struct Case {
        float time;
        Color expected;
    };
    // At 0.25 the time is halfway from red to yellow and halfway through the fade, so green and
    // alpha are both 0.5.
    const Case cases[] = {
        {-1.0f, {1.0f, 0.0f, 0.0f, 0.0f}},  // before the first key: the first key's colour and alpha
        {0.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        {0.25f, {1.0f, 0.5f, 0.0f, 0.5f}},
        {0.5f, {1.0f, 1.0f, 0.0f, 1.0f}},
        {0.75f, {0.5f, 1.0f, 0.0f, 1.0f}},  // past the last alpha key, its alpha holds
        {1.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
        {2.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
    };
    const Gradient g = RedYellowGreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(Text(g.Evaluate(c.time)), Text(c.expected));
    }
}

TEST(GradientTest, KeysListedInAnyOrderGiveTheSameColours) {
    const Gradient sorted = RedYellowGreen();
    Gradient shuffled;
    shuffled.colorKeys = {{Color::green(), 1.0f}, {Color::red(), 0.0f}, {Color::yellow(), 0.5f}};
    shuffled.alphaKeys = {{1.0f, 0.5f}, {0.0f, 0.0f}};
    for (const float time : {-0.5f, 0.0f, 0.1f, 0.4f, 0.5f, 0.6f, 0.9f, 1.0f, 1.5f}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(Text(shuffled.Evaluate(time)), Text(sorted.Evaluate(time)));
    }
}

TEST(GradientTest, TwoKeysAtOneTimeMakeAHardEdge) {
    Gradient g;
    // At exactly 0.5 the later listed key, green, shows; the pair spans no time, so there is
    // nothing to interpolate between them.
    g.colorKeys = {{Color::black(), 0.0f}, {Color::red(), 0.5f}, {Color::green(), 0.5f}, {Color::white(), 1.0f}};
    EXPECT_EQ(Text(g.Evaluate(0.25f)), Text({0.5f, 0.0f, 0.0f, 1.0f}));  // from black towards red
    EXPECT_EQ(Text(g.Evaluate(0.5f)), Text(Color::green()));
    EXPECT_EQ(Text(g.Evaluate(0.75f)), Text({0.5f, 1.0f, 0.5f, 1.0f}));  // from green towards white
}

TEST(GradientTest, MissingKeysGiveOpaqueWhiteAndOneKeyHoldsEverywhere) {
    const Gradient empty;
    EXPECT_EQ(Text(empty.Evaluate(0.3f)), Text(Color::white()));

    Gradient single;
    single.colorKeys = {{Color::blue(), 0.7f}};
    single.alphaKeys = {{0.25f, 0.2f}};
    // The times fall before, on and after the colour key; alpha stays 0.25, printed as 40.
    for (const float time : {0.0f, 0.7f, 1.0f}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(Text(single.Evaluate(time)), Text({0.0f, 0.0f, 1.0f, 0.25f}));
    }
}

TEST(GradientTest, TheColourKeysAlphaIsNotWhatTheGradientShows) {
    Gradient g;
    g.colorKeys = {{Color::clear(), 0.0f}};
    EXPECT_EQ(Text(g.Evaluate(0.5f)), Text(Color::black())) << "alpha comes from the alpha keys (none: opaque)";
}

}  // namespace
