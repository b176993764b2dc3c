// What the renderer is handed to draw each frame: the MeshRenderers, sorted by shape, and their blob shadows.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathAssertions.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBatches.h"

using namespace engine;
using mathtest::Near;

namespace {

// Builds small scenes in a fresh World, gathers them into a MeshBatches and checks the per-shape
// instance lists and the shadow list that come out. Scene objects are created without naming the
// world, yet Gather finds them through the one it is passed, so the fixture's World has to exist
// before a test creates objects. Settings go onto a renderer after it is made and must be in place
// before Gather, which copies them into the instances. Tests involving ground also step the world
// first.
class MeshBatchesTest : public ::testing::Test {
protected:
    MeshRenderer& Renderer(const char* name, MeshShape shape, Vector3 position) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.shape = shape;
        return r;
    }
    // Copies the instance's flat float array into a Matrix4x4, element for element, so tests can
    // push points and directions through the matrix instead of comparing sixteen numbers.
    static Matrix4x4 Model(const MeshInstance& instance) {
        Matrix4x4 m;
        std::copy(std::begin(instance.model), std::end(instance.model), m.m);
        return m;
    }

    World world;
    MeshBatches batches;
};

TEST_F(MeshBatchesTest, EnabledRenderersOnActiveObjectsAreSortedByShape) {
    Renderer("Box A", MeshShape::Box, {1, 0, 0});
    Renderer("Ball", MeshShape::Sphere, {2, 0, 0});
    Renderer("Box B", MeshShape::Box, {3, 0, 0});
    Renderer("Hidden", MeshShape::Box, {4, 0, 0}).GetSceneObject().SetActive(false);
    Renderer("Off", MeshShape::Box, {5, 0, 0}).SetEnabled(false);
    SceneObject& parent = SceneObject::Create("Parent");
    // The child's own active flag is left alone; switching off the parent below must be enough to
    // keep the cone out.
    Renderer("Child of hidden", MeshShape::Cone, {6, 0, 0}).GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);

    batches.Gather(world);
    const auto& boxes = batches.Instances(MeshShape::Box);
    // Four boxes were made, but one sits on an inactive object and one is disabled, which leaves
    // those at x = 1 and x = 3.
    ASSERT_EQ(boxes.size(), 2u);
    // Element 12 holds the x translation, so it tells which object the instance came from.
    EXPECT_EQ(boxes[0].model[12], 1.0f);  // scene order within a shape
    EXPECT_EQ(boxes[1].model[12], 3.0f);
    EXPECT_EQ(batches.Instances(MeshShape::Sphere).size(), 1u);
    EXPECT_TRUE(batches.Instances(MeshShape::Cone).empty());

    // The next frame starts over rather than adding to the last.
    batches.Gather(world);
    EXPECT_EQ(batches.Instances(MeshShape::Box).size(), 2u);
}

TEST_F(MeshBatchesTest, AnInstanceCarriesThePoseTheOffsetTheSizeAndTheLook) {
    MeshRenderer& r = Renderer("Unit", MeshShape::Capsule, {10, 0, 5});
    r.GetTransform().SetEulerAngles({0, 90, 0});
    r.GetTransform().SetLocalScale({2, 2, 2});
    // Scale 2 makes this (0, 2, 2), the turn makes it (2, 2, 0), and adding the position (10, 0,
    // 5) gives the centre (12, 2, 5) expected below.
    r.offset = {0, 1, 1};
    r.size = {0.5f, 2, 0.5f};
    r.color = {0.1f, 0.2f, 0.3f, 1.0f};
    r.emissive = 0.25f;
    batches.Gather(world);
    ASSERT_EQ(batches.Instances(MeshShape::Capsule).size(), 1u);
    const MeshInstance& i = batches.Instances(MeshShape::Capsule)[0];
    // The shape's centre: the offset scaled and turned with the object (90 degrees about Y takes +Z to +X).
    EXPECT_TRUE(Near(Model(i).MultiplyPoint3x4({0, 0, 0}), {12, 2, 5}, 1e-4f));
    // Its local +Y stays up, scaled by the object only: the size is applied by the shader.
    EXPECT_TRUE(Near(Model(i).MultiplyVector({0, 1, 0}), {0, 2, 0}, 1e-4f));
    EXPECT_EQ((Vector3{i.size[0], i.size[1], i.size[2]}), (Vector3{0.5f, 2, 0.5f}));
    // The fourth size component carries the emissive strength.
    EXPECT_EQ(i.size[3], 0.25f);
    EXPECT_EQ((Color{i.color[0], i.color[1], i.color[2], i.color[3]}).ToHex(), r.color.ToHex());
}

TEST_F(MeshBatchesTest, BlobShadowsLieOnTheGroundUnderTheirShapesWhenThereIsPhysics) {
    SceneObject& floor = SceneObject::Create("Floor");
    // A box 1 high centred at y = -0.5 has its top at y = 0, and its width of 20 reaches x = -10
    // to 10. So x = 2 is over ground and x = 50 is not.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    BoxCollider& ground = floor.AddComponent<BoxCollider>();
    ground.size = {20, 1, 20};
    ground.RefreshShape();
    MeshRenderer& floating = Renderer("Floating", MeshShape::Sphere, {2, 3, 1});
    floating.blobShadow = true;
    Renderer("Plain", MeshShape::Box, {0, 1, 0});
    MeshRenderer& overPit = Renderer("Over the pit", MeshShape::Sphere, {50, 3, 0});
    overPit.blobShadow = true;
    world.Step(0.02f);  // the physics world takes in its colliders

    batches.Gather(world);
    ASSERT_EQ(batches.Shadows().size(), 1u) << "only shapes with a shadow, and only over ground";
    const float* s = batches.Shadows()[0].centreAndRadius;
    // The shadow keeps the shape's x and z but drops from y = 3 to the floor's top, lifted by
    // 0.02.
    EXPECT_TRUE(Near(Vector3{s[0], s[1], s[2]}, {2, 0.02f, 1}, 1e-3f));
    EXPECT_GT(s[3], 0.5f) << "wider than the shape's half width";
}

TEST_F(MeshBatchesTest, WithoutPhysicsAShadowLiesAtTheBottomOfItsShape) {
    MeshRenderer& r = Renderer("Unit", MeshShape::Capsule, {0, 0, 0});
    r.size = {1, 2, 1};
    // Half the height of 2 below a centre at y = 1 puts the bottom at 0, so the shadow is expected
    // at 0.02.
    r.offset = {0, 1, 0};
    r.blobShadow = true;
    batches.Gather(world);
    ASSERT_EQ(batches.Shadows().size(), 1u);
    EXPECT_NEAR(batches.Shadows()[0].centreAndRadius[1], 0.02f, 1e-4f);
}

}  // namespace
