/*
 * Checks Vector2 arithmetic, lengths, angles and limited steps against literals worked out by
 * hand. Comparisons are exact where the inputs, such as 3-4-5 triangles, give results that float
 * can hold, and use a tolerance where division, roots or angles bring rounding. Each test builds
 * its own values, so none depends on another.
 */
#include <gtest/gtest.h>

#include "MathAssertions.h"
#include "engine/math/Vector2.h"

using engine::Vector2;
using mathtest::Near;

namespace {

TEST(Vector2Test, ArithmeticAndExactEquality) {
    const Vector2 a{1.0f, -2.0f};
    const Vector2 b{0.5f, 4.0f};
    EXPECT_EQ(a + b, (Vector2{1.5f, 2.0f}));
    EXPECT_EQ(a - b, (Vector2{0.5f, -6.0f}));
    EXPECT_EQ(-a, (Vector2{-1.0f, 2.0f}));
    EXPECT_EQ(a * 3.0f, (Vector2{3.0f, -6.0f}));
    EXPECT_EQ(3.0f * a, (Vector2{3.0f, -6.0f}));
    EXPECT_EQ(b / 2.0f, (Vector2{0.25f, 2.0f}));
    // The literal rounds to the float next to -2, the smallest difference y can have here.
    EXPECT_NE(a, (Vector2{1.0f, -2.0000002f}));  // equality is exact, not approximate
    Vector2 c = a;
    c += b;
    c *= 2.0f;
    EXPECT_EQ(c, (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(c.magnitude(), 5.0f);
    EXPECT_EQ(c.sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector2::Distance(a, a + Vector2{3.0f, 4.0f}), 5.0f);
}

TEST(Vector2Test, NormalizedGivesUnitLengthOrZeroWhenTooShort) {
    EXPECT_TRUE(Near((Vector2{3.0f, 4.0f}).normalized(), {0.6f, 0.8f}, 1e-6f));
    // A vector this short yields zero, not a unit vector, so callers cannot count on length 1
    // after normalizing.
    EXPECT_EQ((Vector2{1e-7f, 0.0f}).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
}

TEST(Vector2Test, SignedAngleIsCounterClockwiseAndPreciseWhenSmall) {
    struct Case {
        Vector2 from, to;
        float expected;
    };
    // Positive runs from right towards up. A zero vector has no direction and gives 0. In the last
    // row the angle is about 1e-4 radians, whose cosine differs from 1 by 5e-9, less than float
    // can show near 1.
    const Case cases[] = {
        {Vector2::right(), Vector2::up(), 90.0f},
        {Vector2::up(), Vector2::right(), -90.0f},
        {Vector2::right(), Vector2::left(), 180.0f},
        {Vector2::right(), {1.0f, 1.0f}, 45.0f},
        {Vector2::right(), {1.0f, -1.0f}, -45.0f},
        {{2.0f, 0.0f}, {-3.0f, -3.0f}, -135.0f},
        {Vector2::zero(), Vector2::up(), 0.0f},
        // acos of the dot product rounds this to 0 in float.
        {Vector2::right(), {1.0f, 1e-4f}, 0.005729578f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << mathtest::Text(c.from) << " -> " << mathtest::Text(c.to));
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-5f);
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), std::abs(c.expected), 1e-5f);
    }
}

TEST(Vector2Test, MoveTowardsAndClampMagnitudeDoNotOvershoot) {
    struct Case {
        Vector2 current, target;
        float maxDelta;
        Vector2 expected;
    };
    // A negative step moves away from the target: from {1, 1} with the target at {1, 3}, -1 leads
    // to {1, 0}. When current equals target there is no direction to divide out, and the point
    // must stay.
    const Case cases[] = {
        {Vector2::zero(), {3.0f, 4.0f}, 1.0f, {0.6f, 0.8f}},  {Vector2::zero(), {3.0f, 4.0f}, 5.0f, {3.0f, 4.0f}},
        {Vector2::zero(), {3.0f, 4.0f}, 50.0f, {3.0f, 4.0f}}, {{1.0f, 1.0f}, {1.0f, 1.0f}, 2.0f, {1.0f, 1.0f}},
        {{1.0f, 1.0f}, {1.0f, 3.0f}, -1.0f, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDelta);
        EXPECT_TRUE(Near(Vector2::MoveTowards(c.current, c.target, c.maxDelta), c.expected, 1e-6f));
    }
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({3.0f, 4.0f}, 2.5f), {1.5f, 2.0f}, 1e-6f));
    EXPECT_EQ(Vector2::ClampMagnitude({3.0f, 4.0f}, 6.0f), (Vector2{3.0f, 4.0f}));
}

TEST(Vector2Test, ComponentWiseHelpers) {
    const Vector2 a{1.0f, -5.0f};
    const Vector2 b{-2.0f, 3.0f};
    EXPECT_EQ(Vector2::Scale(a, b), (Vector2{-2.0f, -15.0f}));
    EXPECT_EQ(Vector2::Min(a, b), (Vector2{-2.0f, -5.0f}));
    EXPECT_EQ(Vector2::Max(a, b), (Vector2{1.0f, 3.0f}));
    EXPECT_EQ(Vector2::Dot(a, b), -17.0f);
    // A quarter turn counter-clockwise: right to up, then up to left.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_EQ(Vector2::Perpendicular(Vector2::up()), Vector2::left());
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), (Vector2{-0.5f, -1.0f}));
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    // x is 1 + 2 * (-3) = -5 and y is -5 + 2 * 8 = 11, while the clamped call above stops at b.
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.0f), (Vector2{-5.0f, 11.0f}));
}

}  // namespace
