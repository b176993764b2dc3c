// The unit primitives every MeshRenderer is drawn from.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

TEST(PrimitiveMeshTest, EveryShapeFillsTheUnitBoxAsATriangleList) {
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const MeshShape shape = static_cast<MeshShape>(s);
        const auto mesh = BuildPrimitiveMesh(shape);
        ASSERT_FALSE(mesh.empty()) << s;
        EXPECT_EQ(mesh.size() % 3, 0u) << s;
        Vector3 lo = mesh[0].position, hi = mesh[0].position;
        for (const MeshVertex& v : mesh) {
            lo = Vector3::Min(lo, v.position);
            hi = Vector3::Max(hi, v.position);
        }
        const float height = shape == MeshShape::Plane ? 0.0f : 0.5f;
        EXPECT_NEAR(lo.x, -0.5f, 1e-5f) << s;
        EXPECT_NEAR(hi.x, 0.5f, 1e-5f) << s;
        EXPECT_NEAR(lo.z, -0.5f, 1e-5f) << s;
        EXPECT_NEAR(hi.z, 0.5f, 1e-5f) << s;
        EXPECT_NEAR(lo.y, -height, 1e-5f) << s;
        EXPECT_NEAR(hi.y, height, 1e-5f) << s;
    }
}

TEST(PrimitiveMeshTest, OnlyACapsuleMarksItsEndsTopHalfUpAndBottomHalfDown) {
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto mesh = BuildPrimitiveMesh(static_cast<MeshShape>(s));
        const bool capsule = static_cast<MeshShape>(s) == MeshShape::Capsule;
        for (const MeshVertex& v : mesh) {
            if (!capsule) {
                ASSERT_EQ(v.capsuleEnd, 0.0f) << s;
                continue;
            }
            ASSERT_NE(v.capsuleEnd, 0.0f);
            if (v.position.y > 1e-4f) {
                ASSERT_EQ(v.capsuleEnd, 0.5f);
            } else if (v.position.y < -1e-4f) {
                ASSERT_EQ(v.capsuleEnd, -0.5f);
            }
        }
    }
    // The body between the ends: triangles that span both halves.
    const auto capsule = BuildPrimitiveMesh(MeshShape::Capsule);
    bool spans = false;
    for (std::size_t t = 0; t + 2 < capsule.size(); t += 3) {
        const float a = capsule[t].capsuleEnd, b = capsule[t + 1].capsuleEnd, c = capsule[t + 2].capsuleEnd;
        spans = spans || (std::min({a, b, c}) < 0.0f && std::max({a, b, c}) > 0.0f);
    }
    EXPECT_TRUE(spans);
}

}  // namespace
