/*
 * Builds, applies and inverts 4x4 transforms for column vectors: translation sits in the last
 * column, and in a * b the right-hand matrix acts first. Braced lists fill a matrix column by
 * column, while element access takes row, then column. Determinant and Inverse share one set of
 * 2x2 minors, so a change to their order must be carried through both.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Columns are the images of the scaled axes, then the translation.
    const Vector3 xAxis = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 yAxis = rotation * Vector3{0.0f, scale.y, 0.0f};
    const Vector3 zAxis = rotation * Vector3{0.0f, 0.0f, scale.z};
    // Scale acts first, then rotation, then translation: without rotation, scale 2 and position
    // (5, 0, 0) take (1, 0, 0) to (7, 0, 0).
    return {{xAxis.x, xAxis.y, xAxis.z, 0.0f, yAxis.x, yAxis.y, yAxis.z, 0.0f, zAxis.x, zAxis.y, zAxis.z, 0.0f,
             position.x, position.y, position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    float s, c;
    Mathf::SinCos(fieldOfViewDegrees * 0.5f, s, c);
    const float focal = c / s;  // 1 / tan(fov / 2): y at the top edge of the view lands on 1
    const float depth = farPlane - nearPlane;
    Matrix4x4 p;
    p(0, 0) = focal / aspect;
    p(1, 1) = focal;
    // After the division by w, depth runs from -1 at the near plane to 1 at the far plane. With
    // planes 1 and 3 the two terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
    p(2, 2) = (farPlane + nearPlane) / depth;
    p(2, 3) = -2.0f * farPlane * nearPlane / depth;
    p(3, 2) = 1.0f;  // w = z: +Z is in front of the camera
    return p;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation and translation: transposed rotation, then the position taken back.
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 forward = rotation * Vector3::forward();
    Matrix4x4 v = identity();
    const Vector3 rows[3] = {right, up, forward};
    for (int i = 0; i < 3; ++i) {
        v(i, 0) = rows[i].x;
        v(i, 1) = rows[i].y;
        v(i, 2) = rows[i].z;
        // An unrotated camera at z = -10 gets +10 here, so the world origin lies 10 in front of
        // it.
        v(i, 3) = -Vector3::Dot(rows[i], position);
    }
    return v;
}

Matrix4x4 Matrix4x4::LookAtView(Vector3 eye, Vector3 target, Vector3 up) {
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

// Divides by w, as a projection needs. Under a Perspective matrix w is the point's z, so a point
// in the camera's own plane divides by zero and one behind it comes out with x and y flipped.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return {x / w, y / w, z / w};
}

// Skips the bottom row and the division, so it matches MultiplyPoint only where that row is 0, 0,
// 0, 1, as TRS and View build it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, so a direction is turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// 2x2 minors of the top two rows (s) and of the bottom two rows (c), shared by the determinant and the
// inverse through Laplace expansion.
struct Minors {
    // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both arrays.
    float s[6];
    float c[6];
};

Minors MinorsOf(const Matrix4x4& a) {
    Minors k;
    k.s[0] = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    k.s[1] = a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0);
    k.s[2] = a(0, 0) * a(1, 3) - a(0, 3) * a(1, 0);
    k.s[3] = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    k.s[4] = a(0, 1) * a(1, 3) - a(0, 3) * a(1, 1);
    k.s[5] = a(0, 2) * a(1, 3) - a(0, 3) * a(1, 2);
    k.c[0] = a(2, 0) * a(3, 1) - a(2, 1) * a(3, 0);
    k.c[1] = a(2, 0) * a(3, 2) - a(2, 2) * a(3, 0);
    k.c[2] = a(2, 0) * a(3, 3) - a(2, 3) * a(3, 0);
    k.c[3] = a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1);
    k.c[4] = a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1);
    k.c[5] = a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2);
    return k;
}

float DeterminantOf(const Minors& k) {
    // Each top minor is multiplied by the bottom minor of the two other columns, so the indices of
    // a pair add up to 5.
    return k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] + k.s[5] * k.c[0];
}

}  // namespace

float Matrix4x4::Determinant() const { return DeterminantOf(MinorsOf(*this)); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const Minors k = MinorsOf(a);
    const float det = DeterminantOf(k);
    // A singular matrix yields a default-constructed one rather than an error. The check after the
    // reciprocal also catches a NaN determinant and one so small that 1 / det overflows, such as
    // 1e-39.
    if (det == 0.0f) return Matrix4x4{};
    const float invDet = 1.0f / det;
    if (!std::isfinite(invDet)) return Matrix4x4{};  // so close to singular that the result would be garbage
    const float* s = k.s;
    const float* c = k.c;
    Matrix4x4 r;
    // Each element is the cofactor of the transposed position divided by the determinant; the left
    // two columns use the bottom minors, the right two the top ones. For a uniform scale of 2,
    // s[0] is 4, c[5] is 2 and det is 8, so r(0, 0) = 2 * 2 / 8 = 0.5.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * invDet;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * invDet;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * invDet;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * invDet;
    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * invDet;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * invDet;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * invDet;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * invDet;
    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * invDet;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * invDet;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * invDet;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * invDet;
    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * invDet;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * invDet;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * invDet;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * invDet;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) t(row, col) = (*this)(col, row);
    return t;
}

// Order matters: Perspective * View * TRS takes a point from model space through world and camera
// space to clip space.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

}  // namespace engine
