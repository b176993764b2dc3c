/*
 * Checks Matrix4x4: storage layout, building from position, rotation and scale, products, inverse,
 * determinant, transpose, and the projection and view matrices. Expected results mostly come from
 * a separate route, such as applying the quaternion and scale to a point directly, or multiplying
 * a matrix by its inverse. A shared table of transforms feeds several tests, and Near from
 * MathAssertions.h supplies the tolerant comparison. Together the tests fix the conventions:
 * column vectors, a camera that looks along +z, and clip depth from -1 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathAssertions.h"
#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::Text;

namespace {

struct Trs {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The scales here must be non-zero, because the inverse test runs over every row. The product test
// picks rows 2 and 4 by index, so reordering the table changes what it covers.
const Trs kTransforms[] = {
    {Vector3::zero(), Quaternion::identity(), Vector3::one()},
    {{1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one()},
    {{-5.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, -45.0f, 60.0f), {2.0f, 0.5f, 3.0f}},
    {{0.0f, -3.0f, 0.0f}, Quaternion::Euler(-80.0f, 200.0f, 10.0f), {-1.0f, 1.0f, 1.0f}},  // mirrored
    {{100.0f, 50.0f, -20.0f}, Quaternion::AngleAxis(123.0f, {1.0f, -2.0f, 0.5f}), {0.1f, 0.2f, 0.3f}},
};

// Takes rows as they are written on paper and stores them through m(r, c), so the tables below do
// not depend on the memory layout.
Matrix4x4 FromRows(const float (&rows)[4][4]) {
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m(r, c) = rows[r][c];
    return m;
}

// Element (row, column) sits at column * 4 + row. Translation is column 3 and so occupies 12 to
// 14, and (1, 2) is at 2 * 4 + 1 = 9.
TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 m = Matrix4x4::TRS({7.0f, 8.0f, 9.0f}, Quaternion::identity(), Vector3::one());
    EXPECT_EQ(m.m[12], 7.0f);
    EXPECT_EQ(m.m[13], 8.0f);
    EXPECT_EQ(m.m[14], 9.0f);
    EXPECT_EQ(m.m[15], 1.0f);
    EXPECT_EQ(m(0, 3), 7.0f);
    Matrix4x4 n;
    n(1, 2) = 5.0f;  // row 1, column 2
    EXPECT_EQ(n.m[2 * 4 + 1], 5.0f);
}

TEST(Matrix4x4Test, TrsMatchesScaleThenRotateThenTranslate) {
    const Vector3 points[] = {Vector3::zero(), {1.0f, 0.0f, 0.0f}, {0.3f, -2.0f, 5.0f}, {-1.0f, 4.0f, -0.25f}};
    for (const Trs& t : kTransforms) {
        SCOPED_TRACE(Text(t.position) + " " + Text(t.rotation) + " " + Text(t.scale));
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        for (const Vector3& p : points) {
            SCOPED_TRACE(Text(p));
            // Worked out without a matrix. The order matters: scaling after the rotation would
            // stretch along the wrong axes when the scale is uneven.
            const Vector3 expected = t.rotation * Vector3::Scale(p, t.scale) + t.position;
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f));
            // A direction has no position, so the translation is left out.
            EXPECT_TRUE(Near(m.MultiplyVector(p), t.rotation * Vector3::Scale(p, t.scale), 1e-4f));
        }
        // A rotation has determinant 1, so the product of the scales remains: 2 * 0.5 * 3 = 3 for
        // the third row, and -1 for the mirrored one.
        EXPECT_NEAR(m.Determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4Test, TrsTimesItsInverseIsIdentity) {
    for (const Trs& t : kTransforms) {
        SCOPED_TRACE(Text(t.position) + " " + Text(t.rotation) + " " + Text(t.scale));
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // Both orders are checked below, so neither a left nor a right inverse alone is enough.
        const Matrix4x4 inverse = m.Inverse();
        EXPECT_TRUE(Near(m * inverse, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(Near(inverse * m, Matrix4x4::identity(), 1e-4f));
    }
}

TEST(Matrix4x4Test, InverseOfGeneralMatrices) {
    // These are not plain transforms. The first and third have a bottom row other than 0 0 0 1,
    // which an inverse meant for position, rotation and scale would get wrong; the second has
    // zeros on its diagonal, which elimination without row swaps would divide by.
    const float rows[][4][4] = {
        {{2.0f, 0.0f, 1.0f, 3.0f}, {1.0f, 1.0f, 0.0f, -1.0f}, {0.0f, 4.0f, 1.0f, 2.0f}, {1.0f, 0.0f, 2.0f, 1.0f}},
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{1.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& r : rows) {
        const Matrix4x4 m = FromRows(r);
        SCOPED_TRACE(testing::Message() << "first row " << r[0][0] << " " << r[0][1] << " " << r[0][2] << " "
                                        << r[0][3]);
        EXPECT_TRUE(Near(m * m.Inverse(), Matrix4x4::identity(), 1e-5f));
        EXPECT_TRUE(Near(m.Inverse() * m, Matrix4x4::identity(), 1e-5f));
    }
    // In a projection, w depends on depth, so this too needs the full 4x4 inverse.
    const Matrix4x4 projection = Matrix4x4::Perspective(70.0f, 1.5f, 0.3f, 500.0f);
    EXPECT_TRUE(Near(projection * projection.Inverse(), Matrix4x4::identity(), 1e-4f));
}

TEST(Matrix4x4Test, Determinant) {
    struct Case {
        float rows[4][4];
        float expected;
    };
    // The third case expands to 2 * (-11) + 1 * 10 - 3 * 9 = -39; the zero in its first row drops
    // one term.
    const Case cases[] = {
        {{{2.0f, 7.0f, 1.0f, 3.0f}, {0.0f, 3.0f, 5.0f, 9.0f}, {0.0f, 0.0f, 4.0f, 6.0f}, {0.0f, 0.0f, 0.0f, 0.5f}},
         12.0f},  // triangular: the diagonal's product
        {{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
         -1.0f},  // one swap
        {{{2.0f, 0.0f, 1.0f, 3.0f}, {1.0f, 1.0f, 0.0f, -1.0f}, {0.0f, 4.0f, 1.0f, 2.0f}, {1.0f, 0.0f, 2.0f, 1.0f}},
         -39.0f},  // by cofactor expansion along the first row
        {{{1.0f, 2.0f, 3.0f, 4.0f}, {2.0f, 4.0f, 6.0f, 8.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 0.0f}},
         0.0f},  // two rows in proportion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NEAR(FromRows(c.rows).Determinant(), c.expected, 1e-4f);
    }
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // A y scale of 0 flattens space onto a plane, which cannot be undone. It also makes column 1
    // all zeros, so the determinant is exactly 0 rather than a small rounding residue.
    const Matrix4x4 flat =
        Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(10.0f, 20.0f, 30.0f), {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.Inverse(), Matrix4x4{});
    EXPECT_EQ(Matrix4x4{}.Inverse(), Matrix4x4{});
}

TEST(Matrix4x4Test, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({1.0f, 0.0f, 0.0f}, Quaternion::identity(), Vector3::one());
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one());
    // The turn takes forward to (1, 0, 0) and the move adds 1 to x. In the other order forward
    // moves to (1, 0, 1) first, and the turn then sends z to x and x to -z, giving (1, 0, -1).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::forward()), {2.0f, 0.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::forward()), {1.0f, 0.0f, -1.0f}, 1e-5f));
    const Matrix4x4 a = Matrix4x4::TRS(kTransforms[2].position, kTransforms[2].rotation, kTransforms[2].scale);
    const Matrix4x4 b = Matrix4x4::TRS(kTransforms[4].position, kTransforms[4].rotation, kTransforms[4].scale);
    const Vector3 p{0.5f, -1.0f, 2.0f};
    // The looser tolerance suits the large coordinates: b places the point around 100 units out,
    // and a scales that by up to 3.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-3f));
    // Exact equality is reasonable, since multiplying by 1 and adding zeros does not round.
    EXPECT_EQ(Matrix4x4::identity() * a, a);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m;
    // Sixteen different values, so an element that lands in the wrong place cannot match by
    // chance.
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
    const Matrix4x4 t = m.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    // A rotation's transpose is its inverse.
    const Matrix4x4 rotation = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(20.0f, 40.0f, 60.0f), Vector3::one());
    // Holds because the scale is 1 and there is no translation; either would break it.
    EXPECT_TRUE(Near(rotation.Transpose() * rotation, Matrix4x4::identity(), 1e-5f));
}

TEST(Matrix4x4Test, PerspectiveMapsTheViewVolumeToClipSpace) {
    struct Case {
        float fov, aspect, nearPlane, farPlane;
    };
    const Case cases[] = {
        {60.0f, 16.0f / 9.0f, 0.1f, 100.0f}, {90.0f, 1.0f, 1.0f, 10.0f}, {40.0f, 0.5f, 0.3f, 1000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fov << " " << c.aspect << " " << c.nearPlane << " " << c.farPlane);
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.nearPlane, c.farPlane);
        // The field of view is the full vertical angle, so half of it gives the height: 90 degrees
        // gives tan 45 = 1, one unit up for each unit of depth. The width follows from the aspect
        // ratio.
        const float halfHeight = std::tan(c.fov * 0.5f * 3.14159265f / 180.0f);  // per unit of depth
        const float halfWidth = halfHeight * c.aspect;
        EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, c.nearPlane}), {0.0f, 0.0f, -1.0f}, 1e-4f));
        EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, c.farPlane}), {0.0f, 0.0f, 1.0f}, 1e-4f));
        // The corners of the near and far planes land on the corners of the clip cube.
        for (float depth : {c.nearPlane, c.farPlane}) {
            // This is the lower right corner; the opposite signs of x and y reveal a flipped axis.
            const Vector3 corner{halfWidth * depth, -halfHeight * depth, depth};
            const Vector3 clip = p.MultiplyPoint(corner);
            EXPECT_NEAR(clip.x, 1.0f, 1e-4f);
            EXPECT_NEAR(clip.y, -1.0f, 1e-4f);
        }
        // Depth grows with distance in between.
        float previous = -1.0f;
        // Depth does not grow evenly: with planes at 1 and 10, the midpoint 5.5 already maps to
        // about 0.82. The check therefore asks for increasing values below 1 rather than exact
        // ones.
        for (float f = 0.1f; f < 1.0f; f += 0.1f) {
            const float z = p.MultiplyPoint({0.0f, 0.0f, c.nearPlane + (c.farPlane - c.nearPlane) * f}).z;
            EXPECT_GT(z, previous);
            EXPECT_LT(z, 1.0f);
            previous = z;
        }
    }
}

TEST(Matrix4x4Test, ViewMatrixIsTheInverseOfTheCamerasTransform) {
    struct Case {
        Vector3 eye, target, up;
    };
    // The third row looks steeply down, close to parallel with its up vector, and the fourth has
    // up along x, so the camera is rolled a quarter turn.
    const Case cases[] = {
        {{0.0f, 0.0f, -10.0f}, Vector3::zero(), Vector3::up()},
        {{3.0f, 4.0f, 5.0f}, {-1.0f, 0.0f, 2.0f}, Vector3::up()},
        {{0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, Vector3::up()},
        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 9.0f}, Vector3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.eye) + " looking at " + Text(c.target));
        const Matrix4x4 view = Matrix4x4::LookAtView(c.eye, c.target, c.up);
        const float distance = Vector3::Distance(c.eye, c.target);
        EXPECT_TRUE(Near(view.MultiplyPoint(c.eye), Vector3::zero(), 1e-4f));
        // The target lies straight ahead at its true distance, which shows that the view neither
        // scales nor mirrors depth: 10 for the first row.
        EXPECT_TRUE(Near(view.MultiplyPoint(c.target), {0.0f, 0.0f, distance}, 1e-4f));
        // The requested up, seen from the camera, points up the screen (positive y, no x).
        const Vector3 up = view.MultiplyVector(c.up);
        // The up vector need not be perpendicular to the line of sight, so it may have a z part,
        // and its y may be less than 1; just x and the sign of y are fixed.
        EXPECT_NEAR(up.x, 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f);
        // Builds the camera's own transform from LookRotation, so this also ties LookAtView to the
        // quaternion's idea of forward and up.
        const Matrix4x4 camera =
            Matrix4x4::TRS(c.eye, Quaternion::LookRotation(c.target - c.eye, c.up), Vector3::one());
        EXPECT_TRUE(Near(view * camera, Matrix4x4::identity(), 1e-5f));
        EXPECT_TRUE(Near(view, camera.Inverse(), 1e-4f));
    }
    // A camera turned to face +X has -Z on its right: such a point shows at +x in view space.
    const Matrix4x4 view = Matrix4x4::View({0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The point is 5 ahead along +X, which becomes z = 5, and 1 to the right, which becomes x = 1.
    EXPECT_TRUE(Near(view.MultiplyPoint({5.0f, 0.0f, -1.0f}), {1.0f, 0.0f, 5.0f}, 1e-5f));
}

}  // namespace
