/*
 * Checks the scalar helpers in Mathf: rounding and integer conversion, angles in degrees,
 * interpolation, wrapping, approximate equality and spring-like smoothing. Most tests run a table
 * of inputs and expected results, with a trace that names the failing row. Exact comparison is
 * used where a result must land on a precise value, and a tolerance where rounding is expected.
 * The SmoothDamp tests instead simulate frames, feeding each returned value and the updated
 * velocity into the next call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

TEST(MathfTest, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        float expected;
    };
    // Ties go to the even integer, so 1.5 and 2.5 both give 2, while 2.5001 is no tie and gives 3.
    // The -0.5 row accepts either sign of zero, because -0 equals 0.
    const Case cases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {2.4999f, 2.0f},
        {2.5001f, 3.0f},
        {-2.5001f, -3.0f},
        {-2.4999f, -2.0f},
        {0.0f, 0.0f},
        {7.0f, 7.0f},
        {-7.0f, -7.0f},
        // Just below a half: adding 0.5 and flooring would round this up to 1.
        {0.49999997f, 0.0f},
        // Beyond 2^23 every float is an integer already.
        {8388609.0f, 8388609.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToEven(c.value), c.expected);
        EXPECT_EQ(Mathf::RoundToEvenInt(c.value), static_cast<int>(c.expected));
    }
}

TEST(MathfTest, ToIntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Out of range would be undefined behaviour for a plain cast.
    EXPECT_EQ(Mathf::RoundToEvenInt(3e9f), INT_MAX);
    // Values beyond the int range stop at its ends: -3e9 lies below INT_MIN, about -2.147e9. NaN
    // has no nearest end and gives 0.
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToEvenInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // The result is target minus current, shifted by whole turns into the range above -180 up to
    // and including 180. From 10 to 350 is 340 - 360 = -20; from 180 to 0 is -180, reported as
    // +180.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f},   {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},  {180.0f, 0.0f, 180.0f},
        {-170.0f, 170.0f, -20.0f}, {720.0f, 10.0f, 10.0f},  {0.0f, -540.0f, 180.0f}, {30.0f, 30.0f, 0.0f},
        {0.0f, 181.0f, -179.0f},   {1080.5f, -0.5f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, LerpAngleAndMoveTowardsAngleWrapAcrossZero) {
    struct Case {
        float a, b, t, expected;
    };
    // The short-way difference is scaled by t, clamped to 0..1, and added to a without wrapping
    // the sum. 350 to 10 at one half is 350 + 20 * 0.5 = 360, not 0; 0 to 270 goes backwards by 90
    // * 0.5 to -45.
    const Case lerps[] = {
        {350.0f, 10.0f, 0.5f, 360.0f}, {10.0f, 350.0f, 0.5f, 0.0f}, {0.0f, 270.0f, 0.5f, -45.0f},
        {0.0f, 90.0f, 2.0f, 90.0f},    {0.0f, 90.0f, -1.0f, 0.0f},  {170.0f, -170.0f, 0.25f, 175.0f},
    };
    for (const Case& c : lerps) {
        SCOPED_TRACE(testing::Message() << "LerpAngle " << c.a << " " << c.b << " " << c.t);
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f);
    }
    // The field t holds the largest step in degrees here. From 350 to 10 the gap is 20: a step of
    // 5 gives 355, while a step of 30 covers the gap and returns the target as given, 10 rather
    // than 370.
    const Case moves[] = {
        {350.0f, 10.0f, 5.0f, 355.0f}, {350.0f, 10.0f, 30.0f, 10.0f}, {10.0f, 350.0f, 5.0f, 5.0f},
        {0.0f, 180.0f, 90.0f, 90.0f},  {90.0f, 90.0f, 1.0f, 90.0f},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(testing::Message() << "MoveTowardsAngle " << c.a << " " << c.b << " " << c.t);
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.a, c.b, c.t), c.expected, 1e-4f);
    }
}

TEST(MathfTest, MoveTowardsStopsAtTheTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A step that covers the remaining distance returns the target itself, so -2 towards -10 by
    // 100 stops at -10.
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},   {0.0f, 10.0f, 20.0f, 10.0f},     {10.0f, 0.0f, 3.0f, 7.0f},
        {5.0f, 5.0f, 1.0f, 5.0f},    {-2.0f, -10.0f, 100.0f, -10.0f}, {0.0f, 1.0f, 1.0f, 1.0f},
        {0.0f, 10.0f, -2.0f, -2.0f},  // a negative step moves away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(MathfTest, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat counts up from the whole multiple of length below t, so -0.5 with length 2 gives -0.5
    // + 2 = 1.5. PingPong has a period of twice the length: -0.5 is equivalent to 3.5, which is
    // 1.5 past the peak at 2, giving 0.5. At t = 2 the two differ, 0 against 2.
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 0.0f, 2.0f},  {3.0f, 2.0f, 1.0f, 1.0f},
        {4.0f, 2.0f, 0.0f, 0.0f}, {5.5f, 2.0f, 1.5f, 1.5f}, {-1.0f, 2.0f, 1.0f, 1.0f}, {-0.5f, 2.0f, 1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
}

TEST(MathfTest, ApproximatelyIsRelativeForLargeValuesAndTinyNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The rows bracket the tolerance: between 0.5 and 2 at a million, between 1e-7 and 1e-5 at 1,
    // and between 1e-38 and 1e-36 at zero.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {0.0f, 0.0f, true},
        {0.0f, 1e-38f, true},       {0.0f, 1e-36f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false},    {-5.0f, -5.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
    }
}

TEST(MathfTest, ClampLerpAndInverseLerpKeepToTheirRange) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -3.0f), 2.0f);
    // Without clamping, 2 + 2 * 3 runs past the end to 8, where Lerp stops at 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);
    // The end is reached exactly, even where a + (b - a) * t would round off it.
    EXPECT_EQ(Mathf::Lerp(-0.3f, 1.1f, 1.0f), 1.1f);
    EXPECT_EQ(Mathf::Lerp(0.7f, 0.1f, 1.0f), 0.1f);
    EXPECT_EQ(Mathf::Lerp(1.1f, -2.2f, 5.0f), -2.2f);

    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would make this 0 / 0; the result is 0 instead of NaN.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfTest, SmoothStepEasesAndClamps) {
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);  // 3t^2 - 2t^3
    // The clamp has to come before the cubic: at t = 4 it would give 48 - 128 = -80, far outside
    // the range.
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 4.0f), 20.0f);
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to zero, so it counts as positive although its sign bit is set.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, TrigonometryIsInDegreesAndExactAtQuarterTurns) {
    struct Case {
        float degrees, sine, cosine;
    };
    // These are compared exactly, which a plain conversion to radians would not meet: the float
    // nearest to pi has a sine of about -8.7e-8, not 0. In the last row the radians would be near
    // 62833, where neighbouring floats are about 0.004 apart.
    const Case exact[] = {
        {0.0f, 0.0f, 1.0f},
        {90.0f, 1.0f, 0.0f},
        {180.0f, 0.0f, -1.0f},
        {270.0f, -1.0f, 0.0f},
        {-90.0f, -1.0f, 0.0f},
        {360.0f, 0.0f, 1.0f},
        {-180.0f, 0.0f, -1.0f},
        {450.0f, 1.0f, 0.0f},
        // 10000 turns and a quarter: converting to radians first would lose the quarter turn's precision.
        {3600090.0f, 1.0f, 0.0f},
    };
    for (const Case& c : exact) {
        SCOPED_TRACE(c.degrees);
        // Adding 0.0f turns -0 into +0, so the sign of a zero is not tested.
        EXPECT_EQ(Mathf::Sin(c.degrees) + 0.0f, c.sine);
        EXPECT_EQ(Mathf::Cos(c.degrees) + 0.0f, c.cosine);
    }
    // Angles outside one turn match their reduced form: 750 is two turns and 30, and -315 is the
    // same as 45.
    const Case approximate[] = {
        {30.0f, 0.5f, 0.8660254f},           {60.0f, 0.8660254f, 0.5f},           {750.0f, 0.5f, 0.8660254f},
        {-30.0f, -0.5f, 0.8660254f},         {135.0f, 0.70710678f, -0.70710678f}, {200.0f, -0.34202014f, -0.93969262f},
        {-315.0f, 0.70710678f, 0.70710678f},
    };
    for (const Case& c : approximate) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(Mathf::Sin(c.degrees), c.sine, 1e-6f);
        EXPECT_NEAR(Mathf::Cos(c.degrees), c.cosine, 1e-6f);
    }
    // The argument order is y, then x, and the result keeps the quadrant: y = 1, x = -1 gives 135.
    EXPECT_NEAR(Mathf::Atan2(1.0f, 1.0f), 45.0f, 1e-5f);
    EXPECT_NEAR(Mathf::Atan2(1.0f, -1.0f), 135.0f, 1e-5f);
    EXPECT_NEAR(Mathf::Atan2(-1.0f, 0.0f), -90.0f, 1e-5f);
    EXPECT_NEAR(Mathf::Acos(0.5f), 60.0f, 1e-4f);
    EXPECT_EQ(Mathf::Acos(1.0000001f), 0.0f);  // rounding just past 1 is not NaN
    EXPECT_NEAR(Mathf::Asin(-1.0000001f), -90.0f, 1e-5f);
    EXPECT_TRUE(std::isnan(Mathf::Sin(Mathf::Infinity)));
}

struct SmoothDampCase {
    float from, to, smoothTime, deltaTime;
};

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    const SmoothDampCase cases[] = {
        {0.0f, 10.0f, 0.3f, 1.0f / 60.0f},
        {10.0f, -5.0f, 0.5f, 1.0f / 30.0f},
        {0.0f, 1.0f, 0.1f, 0.25f},  // steps longer than the smoothing time
        {100.0f, 100.5f, 1.0f, 1.0f / 60.0f},
    };
    for (const SmoothDampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime << " by " << c.deltaTime);
        // Multiplying by the direction lets the same two checks serve rising and falling cases:
        // moving from 10 to 9 on the way to -5 gives (9 - 10) * -1 = 1, which counts as progress.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float value = c.from;
        float velocity = 0.0f;
        // A critically damped spring keeps (1 + wt) e^-wt of the distance, w = 2 / smoothTime: under 0.3% after
        // five smoothing times.
        const int steps = static_cast<int>(std::ceil(5.0f * c.smoothTime / c.deltaTime));
        for (int i = 0; i < steps; ++i) {
            // SmoothDamp reads and updates velocity through its argument, so the variable must
            // live across the loop; resetting it each step would restart the motion from rest.
            const float next = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away at step " << i;
            ASSERT_LE((next - c.to) * direction, 0.0f) << "passed the target at step " << i;
            value = next;
        }
        // Five smoothing times make wt = 10, which leaves 11 * e^-10, about 0.05% of the distance.
        // The 1% limit leaves room for finite steps.
        EXPECT_LT(std::abs(value - c.to), 0.01f * std::abs(c.to - c.from));
    }
}

TEST(MathfTest, SmoothDampLandsOnTheTargetInsteadOfPassingIt) {
    // At this speed one frame covers about 16.7 units, more than the 10 to the target. Velocity
    // must drop to zero as well, or the next call would start by leaving the target.
    float velocity = 1000.0f;  // fast enough to fly past in one frame
    const float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A frame of zero length must change neither value nor velocity; a velocity worked out by
    // dividing by deltaTime would not survive it.
    float still = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 10.0f, still, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(still, 3.0f);
}

TEST(MathfTest, SmoothDampKeepsUnderMaxSpeed) {
    const float maxSpeed = 5.0f;
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    // Declared outside the loop because the check after it needs the last step. In 600 frames at 5
    // units a second the value covers at most about 50 of the 1000 units, so the limit still
    // governs that step.
    float step = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.3f, maxSpeed, dt);
        step = next - value;
        // One frame at full speed is 5 / 60, about 0.083; the factor 1.001 allows for rounding.
        ASSERT_LE(step, maxSpeed * dt * 1.001f) << "too fast at step " << i;
        value = next;
    }
    // Held back by the limit, not stalled: after ten seconds it cruises at nearly full speed.
    EXPECT_GT(step, 0.95f * maxSpeed * dt);
}

}  // namespace
