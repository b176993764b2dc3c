/*
 * Pins down the conventions and numeric limits of Quaternion: left-handed axes, right factor
 * applied first, Euler turns in the order z, x, y, and angles in degrees. Most tests walk a table
 * of cases, name the current row with SCOPED_TRACE so that a failure can be traced to it, and
 * compare vectors through Near and rotations through SameRotation. Many expected rotations are
 * themselves built with Euler or AngleAxis, so the tests that compare turned vectors with literal
 * ones are what anchor the rest. The tests share no mutable state and need no particular order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathAssertions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;
using mathtest::Text;

namespace {

// Sine and cosine of 45 degrees, so forward turned 45 degrees about up is {kHalfRoot2, 0,
// kHalfRoot2}.
constexpr float kHalfRoot2 = 0.70710678f;

// Flipping all four signs leaves the rotation unchanged, because the quaternion enters twice when
// it turns a vector and the signs cancel. The tests use it to show that a function does not
// mistake the sign for a different rotation.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The axes cycle under positive quarter turns: about up, forward goes to right; about right, up
// goes to forward; about forward, right goes to up. For {2, 3, 4} about up, z moves to x and x
// moves to -z, which gives {4, 3, -2}.
TEST(QuaternionTest, RotationIsLeftHanded) {
    struct Case {
        Vector3 axis;
        float degrees;
        Vector3 input, expected;
    };
    // The later rows cover the edges of AngleAxis: 450 degrees acts as 90, an axis of length 5
    // turns no further than a unit one, and a zero axis leaves the vector as it was. A turn of 120
    // degrees about the diagonal steps right to up.
    const Case cases[] = {
        {Vector3::up(), 90.0f, Vector3::forward(), Vector3::right()},
        {Vector3::right(), 90.0f, Vector3::up(), Vector3::forward()},
        {Vector3::forward(), 90.0f, Vector3::right(), Vector3::up()},
        {Vector3::up(), -90.0f, Vector3::forward(), Vector3::left()},
        {Vector3::up(), 90.0f, Vector3::right(), Vector3::back()},
        {Vector3::right(), 90.0f, Vector3::forward(), Vector3::down()},
        {Vector3::forward(), 90.0f, Vector3::up(), Vector3::left()},
        {Vector3::up(), 180.0f, Vector3::forward(), Vector3::back()},
        {Vector3::up(), 450.0f, Vector3::forward(), Vector3::right()},
        {Vector3::down(), 90.0f, Vector3::forward(), Vector3::left()},
        {Vector3::up() * 5.0f, 45.0f, Vector3::forward(), {kHalfRoot2, 0.0f, kHalfRoot2}},
        {{1.0f, 1.0f, 1.0f}, 120.0f, Vector3::right(), Vector3::up()},
        {Vector3::up(), 90.0f, {2.0f, 3.0f, 4.0f}, {4.0f, 3.0f, -2.0f}},
        {Vector3::zero(), 90.0f, {2.0f, 3.0f, 4.0f}, {2.0f, 3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << Text(c.axis) << " applied to " << Text(c.input));
        const Quaternion q = Quaternion::AngleAxis(c.degrees, c.axis);
        EXPECT_TRUE(Near(q * c.input, c.expected, 1e-5f));
        // Dot of q with itself is its squared length, so the result must be a unit quaternion even
        // when the axis was not of unit length or was zero.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
}

TEST(QuaternionTest, ProductAppliesTheRightFactorFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up());
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right());
    // pitch takes up to forward, then yaw takes forward to right.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right(), 1e-5f));
    // yaw leaves up alone, then pitch takes it to forward.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::up(), Vector3::forward(), 1e-5f));
    // This vector lies on no axis, so the rule that a product equals two nested turns cannot hold
    // here merely by symmetry.
    const Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v), 1e-5f));
}

// The vector stores x, y and z in that order, but the turns are applied z first and y last. The
// single-axis rows fix the sign of each turn; the others fix the order. For {90, 90, 0} on
// forward, turning about y first would give right, which x then leaves alone, so the expected down
// proves that x comes before y.
TEST(QuaternionTest, EulerTurnsZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        // z leaves forward alone, x takes it down, y leaves down alone.
        {{90.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        // z takes up to left, x leaves left alone, y takes left to forward.
        {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
        // z takes right to up, x takes up to forward, y takes forward to right.
        {{90.0f, 90.0f, 90.0f}, Vector3::right(), Vector3::right()},
        // z takes up to left, x leaves left alone, y takes left to forward.
        {{90.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.euler) + " applied to " + Text(c.input));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f));
    }
}

// Includes angles beyond a full turn (400), below zero, and x at exactly 90, where y and z turn
// about the same line.
TEST(QuaternionTest, EulerMatchesTheProductOfItsThreeTurns) {
    const Vector3 angles[] = {{10.0f, 20.0f, 30.0f},
                              {-45.0f, 170.0f, 80.0f},
                              {89.0f, -30.0f, 400.0f},
                              {300.0f, 12.5f, -190.0f},
                              {90.0f, 45.0f, 45.0f}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(Text(e));
        // The rightmost factor acts first, so the product is written y, x, z to turn about z
        // first.
        const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected));
        // The overload taking three floats must agree with the one taking a vector, in the
        // argument order x, y, z.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), expected));
    }
}

// Several angle triples describe one rotation, so the input need not come back; the expected
// column holds the one triple that eulerAngles settles on. For example {-30, 400, 10} returns as
// {330, 40, 10}.
TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 input;
        Vector3 expected;    // in [0, 360), x within [-90, 90] taken as 270..360 when negative
        bool compareAngles;  // false where only the rotation is fixed, not how it splits between y and z
        // Grows near x = 90 because an error in y or z is magnified by about 1 / cos(x). At 89
        // degrees that is about 57 times, hence 2e-3 there against 1e-4 elsewhere.
        float tolerance;     // degrees
    };
    // In the locked rows z comes back as 0 and y takes the whole turn: {90, 30, 10} gives y = 30 -
    // 10 = 20, {-90, 30, 10} gives y = 30 + 10 = 40, and {90, -100, 80} gives -180, reported as
    // 180.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true, 1e-4f},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}, true, 1e-4f},
        {{-30.0f, 400.0f, 10.0f}, {330.0f, 40.0f, 10.0f}, true, 1e-4f},
        {{370.0f, -45.0f, -720.0f}, {10.0f, 315.0f, 0.0f}, true, 1e-4f},
        {{45.0f, 180.0f, 359.0f}, {45.0f, 180.0f, 359.0f}, true, 1e-4f},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}, true, 1e-4f},
        // x past 90 is the same turn as 180 - x with y and z half a turn round.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}, true, 1e-4f},
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}, true, 1e-4f},
        {{89.0f, 30.0f, 45.0f}, {89.0f, 30.0f, 45.0f}, true, 2e-3f},
        {{-89.0f, 200.0f, 10.0f}, {271.0f, 200.0f, 10.0f}, true, 2e-3f},
        // Locked: only y - z (x = 90) or y + z (x = -90) is fixed, and it all goes to y.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}, true, 1e-3f},
        {{90.0f, 30.0f, 10.0f}, {90.0f, 20.0f, 0.0f}, true, 1e-3f},
        {{-90.0f, 30.0f, 10.0f}, {270.0f, 40.0f, 0.0f}, true, 1e-3f},
        {{270.0f, 0.0f, 50.0f}, {270.0f, 50.0f, 0.0f}, true, 1e-3f},
        {{90.0f, -100.0f, 80.0f}, {90.0f, 180.0f, 0.0f}, true, 1e-3f},
        // Close enough to the lock that y and z cannot be told apart in float: handled as locked.
        {{89.9999f, 30.0f, 10.0f}, {90.0f, 20.0f, 0.0f}, true, 1e-2f},
        {{89.999f, 30.0f, 10.0f}, {}, false, 0.0f},
        {{-89.9995f, 10.0f, 20.0f}, {}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.input));
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 e = q.eulerAngles();
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f) << Text(e);
            // The upper bound is strict. Adding 360 to a tiny negative angle such as -1e-6 rounds
            // to exactly 360 in float, so wrapping by addition alone would fail here.
            EXPECT_LT(angle, 360.0f) << Text(e);
        }
        // Runs for every row, so the cases whose angles are not compared must still rebuild the
        // same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f)) << "eulerAngles " << Text(e);
        if (c.compareAngles) {
            // Going through DeltaAngle rather than subtracting makes 359.9999 count as close to 0,
            // which rows that expect 0 depend on.
            EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.expected.x), 0.0f, c.tolerance) << Text(e);
            EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.expected.y), 0.0f, c.tolerance) << Text(e);
            EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.expected.z), 0.0f, c.tolerance) << Text(e);
        }
    }
}

// Scaling all four components keeps the rotation but multiplies each product of two components by
// 4. The extraction has to allow for the squared length: the sine of x = 20 is 0.342, and left
// unscaled it would read 1.368, outside the range of asin.
TEST(QuaternionTest, EulerAnglesOfAnUnnormalizedQuaternion) {
    const Quaternion q = Quaternion::Euler(20.0f, 50.0f, 70.0f);
    const Quaternion doubled{q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f};
    EXPECT_TRUE(Near(doubled.eulerAngles(), {20.0f, 50.0f, 70.0f}, 1e-3f));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Neither input has to be of unit length. Facing {0, -1, 1} is +45 about x, since a positive x
    // turn takes forward towards down. Asking for right as up is -90 about z, since +90 would take
    // up to left.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), Quaternion::identity()},
        {Vector3::right(), Vector3::up(), Quaternion::Euler(0.0f, 90.0f, 0.0f)},
        {Vector3::back(), Vector3::up(), Quaternion::Euler(0.0f, 180.0f, 0.0f)},
        {Vector3::left(), Vector3::up(), Quaternion::Euler(0.0f, 270.0f, 0.0f)},
        {{3.0f, 0.0f, 3.0f}, Vector3::up(), Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {{0.0f, -1.0f, 1.0f}, Vector3::up(), Quaternion::Euler(45.0f, 0.0f, 0.0f)},
        {{0.0f, 0.0f, 5.0f}, Vector3::right(), Quaternion::Euler(0.0f, 0.0f, -90.0f)},
        {Vector3::forward(), Vector3::down(), Quaternion::Euler(0.0f, 0.0f, 180.0f)},
        {Vector3::forward(), {0.0f, 1.0f, 0.5f}, Quaternion::identity()},  // up need not be at right angles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.forward) + " up " + Text(c.up));
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected));
    }
}

// Where forward and up end up decides a rotation completely, so the two vector checks leave no
// freedom. For forward {0, 1, 1} and up {0, 1, 0}, the part along forward is {0, 0.5, 0.5};
// removing it leaves {0, 0.5, -0.5}, which is then normalized.
TEST(QuaternionTest, LookRotationUpIsTheClosestToTheRequestedUp) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, Vector3::up()},
        {{0.0f, 1.0f, 1.0f}, Vector3::up()},
        {{-2.0f, 0.5f, -1.0f}, {1.0f, 1.0f, 0.0f}},
        {{0.1f, -0.9f, 0.2f}, Vector3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.forward) + " up " + Text(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized(), 1e-5f));
        // The closest unit vector to up at right angles to forward is up with its forward part removed.
        EXPECT_TRUE(Near(q * Vector3::up(), Vector3::ProjectOnPlane(c.up, c.forward).normalized(), 1e-5f));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    // A zero direction gives nothing to face. The result must be exactly the identity, hence the
    // comparisons without tolerance.
    const Quaternion none = Quaternion::LookRotation(Vector3::zero());
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
    // Up along forward gives no roll to keep; forward must still be met, by the shortest turn.
    const Quaternion straightUp = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    EXPECT_TRUE(Near(straightUp * Vector3::forward(), Vector3::up(), 1e-5f));
    // Forward and up are 90 degrees apart, so no rotation joining them can be smaller. Extra roll
    // would still pass the check above but would raise this angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), straightUp), 90.0f, 1e-3f);
}

TEST(QuaternionTest, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // Lengths differ on purpose, as only directions matter. The opposite pairs have no single
    // shortest axis: any axis at right angles to them will do, so the test checks where the vector
    // lands and how large the turn is, not the quaternion itself.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},      {Vector3::up(), {1.0f, 1.0f, 0.0f}},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},   {Vector3::up(), Vector3::up() * 4.0f},
        {Vector3::right(), Vector3::left()},         {{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -0.5f}},
        {{1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " -> " + Text(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f));
        // Every rotation that takes one direction to the other turns by at least the angle between
        // them, so equality means the shortest one was found.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
}

// The last quaternion has squared length 0.04 + 0.16 + 0.36 + 2.56 = 3.12. Flipping the sign of x,
// y and z alone would give a product with w = 3.12, so Inverse must also divide by the squared
// length.
TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion rotations[] = {
        Quaternion::Euler(10.0f, 20.0f, 30.0f),
        Quaternion::Euler(-80.0f, 190.0f, 5.0f),
        Quaternion::AngleAxis(180.0f, {1.0f, 2.0f, 3.0f}),
        Quaternion::identity(),
        Quaternion{0.2f, -0.4f, 0.6f, 1.6f},  // not unit length
    };
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(Text(q));
        const Quaternion left = Quaternion::Inverse(q) * q;
        const Quaternion right = q * Quaternion::Inverse(q);
        // Compared by component, not as rotations, so a product of {0, 0, 0, -1} would fail even
        // though it turns nothing.
        for (const Quaternion& r : {left, right}) {
            EXPECT_NEAR(r.x, 0.0f, 1e-6f);
            EXPECT_NEAR(r.y, 0.0f, 1e-6f);
            EXPECT_NEAR(r.z, 0.0f, 1e-6f);
            EXPECT_NEAR(r.w, 1.0f, 1e-6f);
        }
        // The vector check uses the normalized quaternion, so it assumes nothing about how one of
        // another length acts on a vector.
        const Quaternion unit = q.normalized();
        const Vector3 v{1.0f, -2.0f, 0.5f};
        EXPECT_TRUE(Near(Quaternion::Inverse(unit) * (unit * v), v, 1e-5f));
    }
}

// The angle is unsigned and never above 180 in these cases: 270 about up counts as 90 the other
// way, and headings of 10 and 350 are 20 apart. Multiplying q by a turn on its right puts the
// result exactly that turn away, whatever q is.
TEST(QuaternionTest, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    const Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f), 90.0f},
        {Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 350.0f, 0.0f), 20.0f},
        {Quaternion::identity(), Quaternion::AngleAxis(180.0f, Vector3::right()), 180.0f},
        {Quaternion::identity(), Quaternion::AngleAxis(270.0f, Vector3::up()), 90.0f},
        {q, q, 0.0f},
        {q, Negated(q), 0.0f},
        {q, q * Quaternion::AngleAxis(25.0f, {1.0f, 1.0f, 0.0f}), 25.0f},
        // Small enough that acos of the dot product would give 0 in float.
        {Quaternion::identity(), Quaternion::AngleAxis(0.01f, Vector3::up()), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " to " + Text(c.b));
        // The tolerance is a fiftieth of the smallest non-zero angle expected, 0.01, so a result
        // rounded down to 0 still fails that row.
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 2e-4f);
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.expected, 2e-4f);
    }
}

TEST(QuaternionTest, SlerpAndLerpFollowTheShortArc) {
    struct Case {
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    const Quaternion a = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion tilted = Quaternion::Euler(30.0f, 60.0f, 10.0f);
    // The negated end must be brought to the same sign as the start before blending; otherwise the
    // midpoint would lie 135 degrees the other way, half of the 270-degree long arc. Likewise
    // headings 10 and 350 meet at 0, not at 180.
    const Case cases[] = {
        {a, b, 0.0f, a},
        {a, b, 1.0f, b},
        {a, b, 0.5f, Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {a, b, 0.25f, Quaternion::Euler(0.0f, 22.5f, 0.0f)},
        {a, b, 1.5f, b},   // clamped
        {a, b, -1.0f, a},  // clamped
        {a, Negated(b), 0.5f, Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 350.0f, 0.0f), 0.5f, a},
        {tilted, tilted, 0.7f, tilted},
        {tilted, tilted * Quaternion::AngleAxis(40.0f, Vector3::forward()), 0.5f,
         tilted * Quaternion::AngleAxis(20.0f, Vector3::forward())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Text(c.a) << " to " << Text(c.b) << " at " << c.t);
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, c.t), c.expected));
        // Lerp takes the same path, at another pace; at the ends and in the middle they agree.
        if (c.t <= 0.0f || c.t >= 1.0f || c.t == 0.5f) {
            // Rows at 0.25 and 0.7 go through Slerp only. A normalized straight blend from 0 to 90
            // degrees reaches about 21.6 degrees at 0.25, where an even turn reaches 22.5.
            EXPECT_TRUE(SameRotation(Quaternion::Lerp(c.a, c.b, c.t), c.expected));
        }
    }
    // Without clamping the turn continues past either end at the same rate: 1.5 * 90 = 135 and
    // -0.5 * 90 = -45.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0.0f, 135.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0.0f, -45.0f, 0.0f)));
}

// The two measured angles add up to the whole, which places s on the shortest arc between a and b
// and not merely at the right distance from a.
TEST(QuaternionTest, SlerpTurnsAtAnEvenPace) {
    const Quaternion a = Quaternion::Euler(10.0f, -20.0f, 5.0f);
    const Quaternion b = Quaternion::Euler(-60.0f, 140.0f, 30.0f);
    const float total = Quaternion::Angle(a, b);
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
        SCOPED_TRACE(t);
        const Quaternion s = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(Quaternion::Angle(a, s), total * t, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(s, b), total * (1.0f - t), 1e-3f);
    }
}

TEST(QuaternionTest, RotateTowardsClampsTheStep) {
    struct Case {
        Quaternion from, to;
        float maxDegrees;
        Quaternion expected;
    };
    const Quaternion id = Quaternion::identity();
    const Quaternion quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // A negative step turns away from the target and stops 180 degrees from it: with the target at
    // +90, that is -90 even for -500. A step larger than the gap lands on the target, and equal
    // rotations, with no gap to divide by, stay put.
    const Case cases[] = {
        {id, quarter, 30.0f, Quaternion::Euler(0.0f, 30.0f, 0.0f)},
        {id, quarter, 90.0f, quarter},
        {id, quarter, 200.0f, quarter},
        {id, quarter, 0.0f, id},
        {quarter, id, 45.0f, Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {id, quarter, -30.0f, Quaternion::Euler(0.0f, -30.0f, 0.0f)},
        {id, quarter, -500.0f, Quaternion::Euler(0.0f, -90.0f, 0.0f)},  // no further than opposite
        {quarter, quarter, 10.0f, quarter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Text(c.from) << " to " << Text(c.to) << " by " << c.maxDegrees);
        EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(c.from, c.to, c.maxDegrees), c.expected));
    }
    const Quaternion from = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion to = Quaternion::Euler(-40.0f, 150.0f, 0.0f);
    const Quaternion step = Quaternion::RotateTowards(from, to, 12.0f);
    // Being 12 degrees from the start and 12 degrees nearer the target is possible only on the
    // shortest arc.
    EXPECT_NEAR(Quaternion::Angle(from, step), 12.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, to), Quaternion::Angle(from, to) - 12.0f, 1e-3f);
}

TEST(QuaternionTest, ToAngleAxisRoundTrip) {
    struct Case {
        float degrees;
        Vector3 axis;
        float expectedDegrees;
        Vector3 expectedAxis;
    };
    // The angle comes back non-negative, so -90 about up becomes 90 about down, yet 270 is not
    // shortened to 90 about the opposite axis. The axis comes back at unit length. A zero turn has
    // no axis of its own and reports right, although forward went in.
    const Case cases[] = {
        {90.0f, Vector3::up(), 90.0f, Vector3::up()},         {-90.0f, Vector3::up(), 90.0f, Vector3::down()},
        {270.0f, Vector3::up(), 270.0f, Vector3::up()},       {30.0f, {0.0f, 3.0f, 4.0f}, 30.0f, {0.0f, 0.6f, 0.8f}},
        {180.0f, Vector3::right(), 180.0f, Vector3::right()}, {0.0f, Vector3::forward(), 0.0f, Vector3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << Text(c.axis));
        // Starts at a value no row expects, so an output left unwritten shows up as a failure.
        float degrees = -1.0f;
        Vector3 axis;
        Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.expectedDegrees, 1e-4f);
        EXPECT_TRUE(Near(axis, c.expectedAxis, 1e-5f));
    }
}

TEST(QuaternionTest, EqualityMeansTheSameRotation) {
    const Quaternion q = Quaternion::Euler(12.0f, 34.0f, 56.0f);
    EXPECT_TRUE(q == q);
    EXPECT_TRUE(q == Negated(q));
    // An extra full turn shifts the half angle by 180 degrees and flips every component's sign,
    // with some rounding as well. Equality therefore has to ignore the sign and allow a small
    // error.
    EXPECT_TRUE(q == Quaternion::Euler(12.0f, 34.0f + 360.0f, 56.0f));
    // One degree changes the dot product by only about 3.8e-5, so the allowance in equality must
    // be tighter than that.
    EXPECT_TRUE(q != Quaternion::AngleAxis(1.0f, Vector3::up()) * q);
    EXPECT_FALSE(q == Quaternion::identity());
}

TEST(QuaternionTest, NormalizeGivesUnitLengthAndIdentityForZero) {
    // The length is 2, so each component becomes 0.5.
    const Quaternion n = Quaternion::Normalize({1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(n.x, 0.5f);
    EXPECT_FLOAT_EQ(n.w, 0.5f);
    // A zero quaternion has no direction to keep; it becomes the identity instead of being divided
    // by zero.
    const Quaternion zero = Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(zero.w, 1.0f);
    EXPECT_EQ(zero.x, 0.0f);
    const Quaternion defaulted;
    EXPECT_EQ(defaulted.w, 1.0f);  // a default rotation is usable as is
    EXPECT_TRUE(Near(defaulted * Vector3::forward(), Vector3::forward(), 0.0f));
}

}  // namespace
