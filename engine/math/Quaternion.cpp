#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

constexpr Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
constexpr Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }
constexpr Quaternion Conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

// The rotation whose matrix has columns right, up and forward (an orthonormal, left-handed basis).
// Picks the largest of w, x, y, z to divide by, so no branch loses precision.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Radians to degrees in [0, 360).
float WrapDegrees(double radians) {
    double degrees = radians * (180.0 / 3.14159265358979323846);
    if (degrees < 0.0) degrees += 360.0;
    const float result = static_cast<float>(degrees) + 0.0f;  // + 0 turns -0 into 0
    return result >= 360.0f ? 0.0f : result;                  // a hair below 0 rounds up to 360
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.magnitude();
    if (length < 1e-6f) return identity();
    float s, c;
    Mathf::SinCos(degrees * 0.5f, s, c);
    const float k = s / length;
    return {axis.x * k, axis.y * k, axis.z * k, c};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The product AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward), multiplied out.
    float sx, cx, sy, cy, sz, cz;
    Mathf::SinCos(x * 0.5f, sx, cx);
    Mathf::SinCos(y * 0.5f, sy, cy);
    Mathf::SinCos(z * 0.5f, sz, cz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const float forwardLength = forward.magnitude();
    if (forwardLength < 1e-6f) return identity();
    const Vector3 f = forward / forwardLength;
    Vector3 r = Vector3::Cross(up, f);
    const float rightLength = r.magnitude();
    if (rightLength <= 1e-6f * up.magnitude()) return FromToRotation(Vector3::forward(), f);
    r = r / rightLength;
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const float lengthFrom = from.magnitude();
    const float lengthTo = to.magnitude();
    if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return identity();
    const Vector3 a = from / lengthFrom;
    const Vector3 b = to / lengthTo;
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite: any half turn about an axis at right angles will do; the cross product is too small to say which.
        const Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (a x b, 1 + a.b) is the half-angle quaternion up to length: its angle is half that between a and b.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < Mathf::Epsilon) return identity();
    return Scaled(Conjugate(q), 1.0f / sqrLength);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Turn of the relative rotation, from atan2 so small angles keep their precision; any length cancels.
    const Quaternion r = Conjugate(a) * b;
    const float sine = Vector3{r.x, r.y, r.z}.magnitude();
    return 2.0f * Mathf::Atan2(sine, Mathf::Abs(r.w));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-12f) return identity();
    return Scaled(q, 1.0f / length);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return Normalize({Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
                      Mathf::LerpUnclamped(a.z, b.z, t), Mathf::LerpUnclamped(a.w, b.w, t)});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    if (Dot(a, b) < 0.0f) b = Negated(b);
    // Angle between the two as 4D unit vectors, from the chord lengths: precise when they are close.
    const Quaternion difference{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    const Quaternion sum{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    const float theta = 2.0f * std::atan2(std::sqrt(Dot(difference, difference)), std::sqrt(Dot(sum, sum)));
    const float sinTheta = std::sin(theta);
    float wa, wb;
    if (sinTheta < 1e-6f) {
        wa = 1.0f - t;  // too close to tell apart: the straight line is the arc
        wb = t;
    } else {
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    // Turning away stops at the rotation opposite to `to`, 180 degrees from it.
    const float t = Mathf::Max(maxDegreesDelta / angle, (angle - 180.0f) / angle);
    return SlerpUnclamped(from, to, t);
}

Vector3 Quaternion::eulerAngles() const {
    // Worked in double so rounding does not blur the angles near the x = +-90 lock.
    const double qx = x, qy = y, qz = z, qw = w;
    const double sqrLength = qx * qx + qy * qy + qz * qz + qw * qw;
    if (sqrLength < 1e-30) return Vector3::zero();
    const double s = 2.0 / sqrLength;
    // The rotation matrix R = Ry * Rx * Rz has m12 = -sin x, m02 / m22 = tan y and m10 / m11 = tan z.
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);
    const double cosX = std::hypot(m10, m11);
    double ex, ey, ez;
    if (cosX < 1e-5) {
        // Locked: z and y turn about the same axis. Put it all in y; then m00 = cos y and m20 = -sin y.
        ex = std::copysign(3.14159265358979323846 / 2.0, -m12);
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else {
        ex = std::atan2(-m12, cosX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const Vector3 v{q.x, q.y, q.z};
    const float sine = v.magnitude();
    if (sine < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    degrees = 2.0f * Mathf::Atan2(sine, q.w);
    axis = v / sine;
}

}  // namespace engine
