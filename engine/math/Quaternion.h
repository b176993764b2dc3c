#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A rotation in the left-handed world (X right, Y up, Z forward). A positive angle about an axis turns
// clockwise when looking along the axis: 90 degrees about up takes forward to right.
// Fields are public and exact; == compares rotations approximately.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // a default-made rotation is the identity, not an invalid zero quaternion

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by degrees about axis (any length); a zero axis gives identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Turns z degrees about forward, then x about right, then y about up.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Takes forward to the given direction with the rotated up as close to up as it can be.
    // A zero forward gives identity; an up along forward leaves the roll to the shortest turn.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking the direction of from to that of to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(Quaternion q);
    // Degrees of the turn between a and b, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    // Unit length; a zero quaternion gives identity.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }

    // The short way round, t clamped. Lerp is cheaper but its speed is uneven over wide turns.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta; a negative value turns away, up to the opposite.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Angles for Euler() in [0, 360) giving back this rotation, x taken in [-90, 90] (so 270..360 for
    // negative). At x = +-90 only y - z (or y + z) matters, so z is set to 0 and y carries the turn.
    Vector3 eulerAngles() const;
    // Degrees in [0, 360] and unit axis; with no turn the axis is right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
};

// a * b turns by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by a unit quaternion.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
}

// Same rotation, within float rounding; q and -q are the same rotation.
constexpr bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
