#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 float transform acting on column vectors (M * p). Stored column-major, element (row, col) at
// m[col * 4 + row], which is the layout the GPU takes without a transpose.
//
// Camera conventions: view space is left-handed with the camera looking down +Z, X right, Y up. The
// view matrix is the inverse of the camera's TRS. Perspective() maps view-space depth near..far to
// OpenGL clip space, z/w from -1 to 1, with w equal to the view-space z.
struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
    }

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Vertical field of view in degrees; aspect is width / height; 0 < nearPlane < farPlane.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    // World to view space for a camera at position turned by rotation: the inverse of TRS(position, rotation, one).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // View matrix of a camera at eye looking at target, rolled so its up is as close to up as it can be.
    static Matrix4x4 LookAtView(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

    // Full transform with the divide by w, for projections.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: the bottom row is taken as (0, 0, 0, 1). Cheaper; right for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    float Determinant() const;
    // General inverse; a singular matrix gives all zeros.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
};

// a * b applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
