/*
 * Checks Vector3 against hand-worked values: products and signs on left-handed axes, conversions
 * to and from Vector2, projections, and the functions that move or turn one vector towards
 * another. Tables of cases feed one loop per test, with SCOPED_TRACE describing the row in a
 * failure. Exact equality is used where float holds the result, and a tolerance elsewhere. Nothing
 * is shared between tests but a constant.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathAssertions.h"
#include "engine/math/Vector3.h"

using engine::Vector2;
using engine::Vector3;
using mathtest::Near;
using mathtest::Text;

namespace {

constexpr float kHalfRoot2 = 0.70710678f;

// The component formula is the usual one; the axes' layout is what makes it left-handed. For {1,
// 2, 3} and {4, 5, 6}: x = 2 * 6 - 3 * 5 = -3, y = 3 * 4 - 1 * 6 = 6, z = 1 * 5 - 2 * 4 = -3.
// Swapping the operands flips the sign, as the up and right row shows.
TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::back()},
        {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " x " + Text(c.b));
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3Test, ArithmeticLengthAndNormalize) {
    // Squares sum to 1 + 4 + 4 = 9, so the length is exactly 3 and can be compared without
    // tolerance.
    const Vector3 a{1.0f, 2.0f, 2.0f};
    EXPECT_EQ(a * 2.0f, (Vector3{2.0f, 4.0f, 4.0f}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, (Vector3{0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(-a + a, Vector3::zero());
    EXPECT_EQ(a - Vector3::one(), (Vector3{0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(a.magnitude(), 3.0f);
    EXPECT_EQ(Vector3::Distance(a, Vector3::zero()), 3.0f);
    EXPECT_TRUE(Near(Vector3::Normalize(a), {1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f}, 1e-6f));
    // Too short to normalize: the result is zero, not up.
    EXPECT_EQ((Vector3{0.0f, 5e-6f, 0.0f}).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Scale(a, {2.0f, -1.0f, 0.5f}), (Vector3{2.0f, -2.0f, 1.0f}));
    EXPECT_EQ(Vector3::Min(a, {0.0f, 3.0f, 2.0f}), (Vector3{0.0f, 2.0f, 2.0f}));
    EXPECT_EQ(Vector3::Max(a, {0.0f, 3.0f, -2.0f}), (Vector3{1.0f, 3.0f, 2.0f}));
}

TEST(Vector3Test, TwoDimensionalConversionsPickTheirPlane) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v.XY(), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(v.XZ(), (Vector2{1.0f, 3.0f}));
    EXPECT_EQ(Vector3::FromXY({1.0f, 2.0f}), (Vector3{1.0f, 2.0f, 0.0f}));
    // The Vector2's second component becomes z and the separate argument becomes y, so {1, 3} with
    // 2 rebuilds {1, 2, 3}.
    EXPECT_EQ(Vector3::FromXZ(v.XZ(), 2.0f), v);
}

TEST(Vector3Test, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to, axis;
        float signedDegrees;
    };
    // The sign is positive when the turn from one vector to the other agrees with a positive turn
    // about the axis. About right, up goes to forward, so forward to up is -90. Reversing the axis
    // reverses the sign. For opposite vectors the cross product vanishes and gives no sign; the
    // expected value is +180.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
        {Vector3::forward(), Vector3::up(), Vector3::right(), -90.0f},
        {Vector3::up(), Vector3::forward(), Vector3::right(), 90.0f},
        {Vector3::forward(), {1.0f, 0.0f, 1.0f}, Vector3::down(), -45.0f},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},
        {{0.0f, 0.0f, 3.0f}, {0.0f, 2.0f, 0.0f}, Vector3::left(), 90.0f},
        {Vector3::zero(), Vector3::up(), Vector3::right(), 0.0f},
        // acos of the dot product rounds this to 0 in float.
        {Vector3::forward(), {0.0f, 1e-4f, 1.0f}, Vector3::left(), 0.005729578f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " -> " + Text(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::abs(c.signedDegrees), 1e-5f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedDegrees, 1e-5f);
    }
}

TEST(Vector3Test, ProjectionAndReflection) {
    struct Case {
        Vector3 v, normal, projected, onPlane, reflected;
    };
    // In each row projected plus onPlane gives v, and onPlane minus projected gives reflected. In
    // the last row the dot product is 0.7071, so the part along the normal is {0.5, 0.5, 0}, and
    // taking it away twice from {1, 0, 0} leaves {0, -1, 0}.
    const Case cases[] = {
        {{3.0f, 4.0f, 5.0f}, Vector3::up(), {0.0f, 4.0f, 0.0f}, {3.0f, 0.0f, 5.0f}, {3.0f, -4.0f, 5.0f}},
        {{3.0f, -4.0f, 5.0f}, Vector3::up(), {0.0f, -4.0f, 0.0f}, {3.0f, 0.0f, 5.0f}, {3.0f, 4.0f, 5.0f}},
        {{1.0f, 0.0f, 0.0f},
         {kHalfRoot2, kHalfRoot2, 0.0f},
         {0.5f, 0.5f, 0.0f},
         {0.5f, -0.5f, 0.0f},
         {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.v) + " on " + Text(c.normal));
        EXPECT_TRUE(Near(Vector3::Project(c.v, c.normal), c.projected, 1e-6f));
        // Projection does not care about the normal's length; reflection takes a unit normal.
        EXPECT_TRUE(Near(Vector3::Project(c.v, c.normal * 7.0f), c.projected, 1e-5f));
        EXPECT_TRUE(Near(Vector3::ProjectOnPlane(c.v, c.normal), c.onPlane, 1e-6f));
        EXPECT_TRUE(Near(Vector3::Reflect(c.v, c.normal), c.reflected, 1e-6f));
    }
    // A zero normal has no direction to project onto; the result is zero instead of a division by
    // its squared length.
    EXPECT_EQ(Vector3::Project({1.0f, 2.0f, 3.0f}, Vector3::zero()), Vector3::zero());
}

TEST(Vector3Test, MoveTowardsAndClampMagnitudeDoNotOvershoot) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // A step longer than the gap lands on the target, a negative one backs away from it, and equal
    // points stay where they are.
    const Case cases[] = {
        {Vector3::zero(), {0.0f, 3.0f, 4.0f}, 1.0f, {0.0f, 0.6f, 0.8f}},
        {Vector3::zero(), {0.0f, 3.0f, 4.0f}, 5.0f, {0.0f, 3.0f, 4.0f}},
        {Vector3::one(), {1.0f, 1.0f, 11.0f}, 100.0f, {1.0f, 1.0f, 11.0f}},
        {Vector3::one(), Vector3::one(), 1.0f, Vector3::one()},
        {Vector3::zero(), Vector3::right(), -2.0f, {-2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDelta);
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected, 1e-6f));
    }
    // Many small steps end exactly on the target rather than dithering around it.
    Vector3 walker = Vector3::zero();
    const Vector3 goal{1.0f, -2.0f, 0.5f};
    // The goal is about 2.29 away, so step 33 arrives and the remaining 67 must leave the walker
    // in place.
    for (int i = 0; i < 100; ++i) walker = Vector3::MoveTowards(walker, goal, 0.07f);
    EXPECT_EQ(walker, goal);

    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 1.0f), {0.0f, 0.6f, 0.8f}, 1e-6f));
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 5.0f), (Vector3{0.0f, 3.0f, 4.0f}));
}

TEST(Vector3Test, SlerpTurnsOnTheArcAndLerpsTheLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Direction and length are blended separately: lengths 2 and 4 give 3 at the midpoint, on the
    // 45-degree direction. A zero vector has no direction to turn from, so that row reduces to a
    // straight blend, a quarter of up.
    const Case cases[] = {
        {Vector3::right(), Vector3::forward(), 0.5f, {kHalfRoot2, 0.0f, kHalfRoot2}},
        {Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f, Vector3{kHalfRoot2, 0.0f, kHalfRoot2} * 3.0f},
        {Vector3::right(), Vector3::forward(), 0.0f, Vector3::right()},
        {Vector3::right(), Vector3::forward(), 1.0f, Vector3::forward()},
        {Vector3::right(), Vector3::forward(), 2.0f, Vector3::forward()},  // clamped
        {Vector3::up(), Vector3::up() * 3.0f, 0.5f, Vector3::up() * 2.0f},
        {Vector3::zero(), Vector3::up(), 0.25f, Vector3::up() * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " -> " + Text(c.b) + " at " + std::to_string(c.t));
        EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected, 1e-5f));
    }
    // Twice the 90-degree turn is 180, which carries right round to left.
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::right(), Vector3::forward(), 2.0f), Vector3::left(), 1e-5f));

    // Opposite vectors: halfway is some direction at right angles to both, still of unit length.
    const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    // A straight blend of these two would be the zero vector at the midpoint, so the length shows
    // that a real arc was followed.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0.0f, 1e-5f);
}

TEST(Vector3Test, RotateTowardsLimitsTurnAndLengthChange) {
    struct Case {
        Vector3 current, target;
        float maxDegrees, maxMagnitude;
        float degreesFromTarget, length;
    };
    // The gap starts at 90 degrees: a step of 30 leaves 60, -30 widens it to 120, and -500 stops
    // at 180. Length moves on its own limit: from 1 towards 5 by at most 1 gives 2, while from 4
    // towards 1 by at most 10 stops at 1, even with no turn allowed.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 30.0f, 0.0f, 60.0f, 1.0f},
        {Vector3::forward(), Vector3::right(), 200.0f, 0.0f, 0.0f, 1.0f},
        {Vector3::forward(), Vector3::right() * 5.0f, 90.0f, 1.0f, 0.0f, 2.0f},
        {Vector3::forward() * 4.0f, Vector3::right(), 0.0f, 10.0f, 90.0f, 1.0f},
        {Vector3::forward(), Vector3::right(), -30.0f, 0.0f, 120.0f, 1.0f},
        {Vector3::forward(), Vector3::right(), -500.0f, 0.0f, 180.0f, 1.0f},  // stops facing away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "by " << c.maxDegrees << " degrees, " << c.maxMagnitude);
        const Vector3 result = Vector3::RotateTowards(c.current, c.target, c.maxDegrees, c.maxMagnitude);
        EXPECT_NEAR(Vector3::Angle(result, c.target), c.degreesFromTarget, 1e-3f);
        EXPECT_NEAR(result.magnitude(), c.length, 1e-5f);
        // Angle and length alone would accept a whole cone of directions around the target. The
        // inputs all have y = 0, so a turn within their plane keeps it there.
        EXPECT_NEAR(result.y, 0.0f, 1e-6f) << "left the plane of the two vectors";
    }
}

}  // namespace
