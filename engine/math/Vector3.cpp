#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

namespace {

// Vectors shorter than this have no direction worth turning.
constexpr float kMinLength = 1e-6f;

// Radians between unit vectors. atan2 of |cross| and dot keeps precision near 0 and 180, where acos does not.
float AngleRad(Vector3 a, Vector3 b) { return std::atan2(Vector3::Cross(a, b).magnitude(), Vector3::Dot(a, b)); }

// Turns unit vector from by radians in the plane it shares with unit vector to.
Vector3 Turn(Vector3 from, Vector3 to, float radians) {
    Vector3 side = to - from * Vector3::Dot(from, to);
    const float sideLength = side.magnitude();
    // Opposite vectors share no plane; any plane through from will do.
    side = sideLength > kMinLength ? side / sideLength : Vector3::AnyPerpendicular(from);
    return from * std::cos(radians) + side * std::sin(radians);
}

}  // namespace

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sqrDistance = to.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to * (maxDistanceDelta / Mathf::Sqrt(sqrDistance));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / Mathf::Sqrt(sqrLength));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.0f;
    return AngleRad(from, to) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < kMinLength || lengthB < kMinLength) return LerpUnclamped(a, b, t);
    const Vector3 unitA = a / lengthA;
    const Vector3 unitB = b / lengthB;
    const Vector3 direction = Turn(unitA, unitB, AngleRad(unitA, unitB) * t);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta) {
    const float lengthA = current.magnitude();
    const float lengthB = target.magnitude();
    if (lengthA < kMinLength || lengthB < kMinLength) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 unitA = current / lengthA;
    const Vector3 unitB = target / lengthB;
    const float angle = AngleRad(unitA, unitB);
    const float step = Mathf::Max(maxDegreesDelta * Mathf::Deg2Rad, angle - Mathf::PI);
    const Vector3 direction = step >= angle ? unitB : Turn(unitA, unitB, step);
    return direction * Mathf::MoveTowards(lengthA, lengthB, maxMagnitudeDelta);
}

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
    // Cross with whichever axis is furthest from v, so the result is never close to zero.
    const Vector3 ax{Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
    const Vector3 axis = ax.x <= ax.y && ax.x <= ax.z ? right() : (ax.y <= ax.z ? up() : forward());
    return Cross(v, axis).normalized();
}

}  // namespace engine
