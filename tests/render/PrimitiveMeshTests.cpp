// The unit primitives every MeshRenderer is drawn from.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

// Builds each primitive and checks its geometry: whole triangles, indices in range, an exact fit
// to the unit box, and the capsule end marker on its vertices. The loops cast 0 up to
// kMeshShapeCount to MeshShape, so they rely on the enum's values being contiguous from zero. The
// shape number is streamed into most loop checks to show which primitive failed.
TEST(PrimitiveMeshTest, EveryShapeFillsTheUnitBoxWithTrianglesOverItsOwnCorners) {
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const MeshShape shape = static_cast<MeshShape>(s);
        const PrimitiveMesh mesh = BuildPrimitiveMesh(shape);
        ASSERT_FALSE(mesh.indices.empty()) << s;
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << s;
        // Together with the non-empty check above, this also proves there is at least one vertex,
        // which reading vertices[0] next depends on.
        for (const auto i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << s;
        Vector3 lo = mesh.vertices[0].position, hi = lo;
        for (const MeshVertex& v : mesh.vertices) {
            lo = Vector3::Min(lo, v.position);
            hi = Vector3::Max(hi, v.position);
        }
        // A plane is flat, so both its y bounds must be 0.
        const float height = shape == MeshShape::Plane ? 0.0f : 0.5f;
        EXPECT_NEAR(lo.x, -0.5f, 1e-5f) << s;
        EXPECT_NEAR(hi.x, 0.5f, 1e-5f) << s;
        EXPECT_NEAR(lo.z, -0.5f, 1e-5f) << s;
        EXPECT_NEAR(hi.z, 0.5f, 1e-5f) << s;
        EXPECT_NEAR(lo.y, -height, 1e-5f) << s;
        EXPECT_NEAR(hi.y, height, 1e-5f) << s;
    }
    EXPECT_EQ(BuildPrimitiveMesh(MeshShape::Box).vertices.size(), 8u) << "corners shared between faces";
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(BuildPrimitiveMesh(MeshShape::Box).indices.size(), 36u);
}

TEST(PrimitiveMeshTest, OnlyACapsuleMarksItsEndsTopHalfUpAndBottomHalfDown) {
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<MeshShape>(s));
        const bool capsule = static_cast<MeshShape>(s) == MeshShape::Capsule;
        for (const MeshVertex& v : mesh.vertices) {
            if (!capsule) {
                ASSERT_EQ(v.capsuleEnd, 0.0f) << s;
            } else if (v.position.y > 1e-4f) {
                ASSERT_EQ(v.capsuleEnd, 0.5f);
            } else if (v.position.y < -1e-4f) {
                ASSERT_EQ(v.capsuleEnd, -0.5f);
            } else {
                // A vertex on the middle plane may belong to either end, so its sign is left open,
                // but it must still be marked.
                ASSERT_NE(v.capsuleEnd, 0.0f);
            }
        }
    }
    // The body between the ends: triangles that span both halves.
    const PrimitiveMesh capsule = BuildPrimitiveMesh(MeshShape::Capsule);
    bool spans = false;
    for (std::size_t t = 0; t + 2 < capsule.indices.size(); t += 3) {
        const float a = capsule.vertices[capsule.indices[t]].capsuleEnd;
        const float b = capsule.vertices[capsule.indices[t + 1]].capsuleEnd;
        const float c = capsule.vertices[capsule.indices[t + 2]].capsuleEnd;
        // Markers such as -0.5, 0.5, 0.5 give a minimum below zero and a maximum above it, so that
        // triangle joins the two ends.
        spans = spans || (std::min({a, b, c}) < 0.0f && std::max({a, b, c}) > 0.0f);
    }
    EXPECT_TRUE(spans);
}

}  // namespace
