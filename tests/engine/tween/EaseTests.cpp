/*
 * Checks the built-in eases in two ways: by calling Evaluate(ease, t) directly and by reading
 * values out of a running tween. The direct checks cover the ends, the steady rise and the
 * overshoot of each family. The tween check compares single points with hand-computed numbers, so
 * it also covers how a tween turns elapsed time into t. The direct tests share no state; the tween
 * test uses one manager for all its cases and empties it after each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

// Kept by hand: Linear plus ten families in In, Out and InOut form, 31 entries. An ease added to
// the enum is not covered by the end checks until it is listed here.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(TweenEaseTest, EveryEaseStartsAtExactlyZeroEndsAtExactlyOneAndHasNoJumpThere) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact equality, not a tolerance: the plain formula 2^(10(t - 1)) would give about
        // 0.00098 at t = 0 and fail here.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Out of range is held at the ends rather than extrapolated.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // Just inside the ends the curve is already close: no formula leaves a step at either end (Circ is
        // steep there, hence so close).
        EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
    }
}

class TweenEaseValueTest : public tweentest::TweenTest {};

// Values worked out by hand from the usual formulas, read through a running tween of 0 -> 1 over 2 s.
TEST_F(TweenEaseValueTest, TweenFollowsItsEaseAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // t is the fraction of the duration. InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875. OutBounce at
    // 0.8 is 7.5625 * (0.8 - 2.25 / 2.75)^2 + 0.9375 = 0.94. InBounce at 0.5 mirrors OutBounce: 1
    // - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},           {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},    {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},    {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},       {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutQuint, 0.5f, 0.5f},       {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        float value = -100.0f;
        DOValue(0.0f, 1.0f, 2.0f, [&](float v) { value = v; }).SetEase(c.ease);
        Advance(2.0f * c.t);
        EXPECT_NEAR(value, c.expected, 2e-5f);
        // The cases stop short of t = 1, so the tween is still running and holds a reference to
        // this iteration's value. Without the kill, the next Advance would write to a variable
        // that no longer exists.
        Tweens().KillAll();
    }
}

TEST(TweenEaseTest, EasesThatDoNotOvershootRiseSteadilyInsideTheRangeInOnTheSlowSideOutOnTheFast) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(static_cast<int>(family[0]));
        float previous[3] = {0.0f, 0.0f, 0.0f};
        // The ends are left out: at 0 and 1 an ease equals t, and the strict comparisons below
        // would fail.
        for (int i = 1; i < 1000; ++i) {
            const float t = static_cast<float>(i) / 1000.0f;
            const float in = Evaluate(family[0], t);
            const float out = Evaluate(family[1], t);
            ASSERT_LT(in, t);
            ASSERT_GT(out, t);
            // InOut crosses the line v = t in the middle, so it is checked only for rising and for
            // staying at or below 1.
            for (int form = 0; form < 3; ++form) {
                const float v = Evaluate(family[form], t);
                ASSERT_GE(v, previous[form]) << "form " << form << " falls at t = " << t;
                ASSERT_LE(v, 1.0f);
                previous[form] = v;
            }
        }
    }
}

TEST(TweenEaseTest, BackAndElasticSwingPastTheRangeAndBounceStaysInsideIt) {
    auto range = [](Ease ease) {
        // Seeded with the nominal range, so lo can only drop below 0 and hi can only rise above 1.
        // A first of exactly 0 therefore means that no sample fell below the start.
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(range(Ease::InBack).first, -0.05f);   // winds up below the start
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);  // overshoots the end
    EXPECT_LT(range(Ease::InOutBack).first, -0.02f);
    EXPECT_GT(range(Ease::InOutBack).second, 1.02f);
    EXPECT_LT(range(Ease::InElastic).first, -0.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.05f);
    for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        EXPECT_EQ(range(bounce).first, 0.0f);
        EXPECT_LE(range(bounce).second, 1.0f + 1e-6f);
    }
    // A bounce touches the end and falls back before landing.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_LT(Evaluate(Ease::OutBounce, 0.5f), Evaluate(Ease::OutBounce, 1.0f / 2.75f));
}

}  // namespace
