/*
 * Gives the math tests gtest predicates that return an AssertionResult, so a failed EXPECT_TRUE
 * prints the values involved. The Text overloads format vectors and quaternions, and the Near and
 * SameRotation checks build their messages from them. Near compares component by component, while
 * SameRotation applies both quaternions to the axes and passes the results to Near. The functions
 * are inline so that several test sources can include them.
 */
#pragma once
// Tolerant comparisons for the math types, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace mathtest {

// Nine significant digits tell any two different floats apart; the stream's default of six would
// print 1.00000012 as 1.
inline std::string Text(engine::Vector2 v) {
    std::ostringstream out;
    out.precision(9);
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

inline std::string Text(engine::Vector3 v) {
    std::ostringstream out;
    out.precision(9);
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Text(engine::Quaternion q) {
    std::ostringstream out;
    out.precision(9);
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return out.str();
}

// The tolerance is inclusive and applies to each component, not to the distance: being off by the
// full tolerance in both x and y still passes. A NaN fails, since its comparisons are false, and
// so do equal infinities, whose difference is NaN.
inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
}

// Two quaternions are the same rotation when they move the three axes to the same places. Judged by
// what they do to vectors rather than by their fields, since q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                               float tolerance = 1e-5f) {
    using engine::Vector3;
    // Rotation is linear, so agreement on three perpendicular axes means agreement on every
    // vector, within rounding.
    const Vector3 axes[] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (Vector3 axis : axes) {
        const Vector3 a = actual * axis;
        const Vector3 e = expected * axis;
        // Near serves as a plain bool here; its message is replaced by one that names the axis and
        // both quaternions.
        if (!Near(a, e, tolerance))
            return ::testing::AssertionFailure() << Text(actual) << " takes " << Text(axis) << " to " << Text(a)
                                                 << ", but " << Text(expected) << " takes it to " << Text(e);
    }
    return ::testing::AssertionSuccess();
}

// Stops at the first element that differs, going row by row. The test is written as !(difference
// <= tolerance) so that a NaN element counts as a mismatch; difference > tolerance would let it
// through.
inline ::testing::AssertionResult Near(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected,
                                       float tolerance) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (!(std::abs(actual(row, col) - expected(row, col)) <= tolerance))
                return ::testing::AssertionFailure() << "element (" << row << ", " << col << ") is " << actual(row, col)
                                                     << ", expected " << expected(row, col);
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest
