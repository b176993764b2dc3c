// What the sprite pass is handed: every visible SpriteRenderer as a flat shape lifted off the ground it lies on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathAssertions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/SpriteBatch.h"

using namespace engine;

namespace {

// Checks which sprites SpriteBatch takes from a World and how it packs each into an instance.
// Sprite() creates a placed object and returns its renderer, so a test can change one field before
// Gather(world) fills the list read through Instances(). The objects are created without naming a
// world, so the fixture's own world must already exist by then.
class SpriteBatchTest : public ::testing::Test {
protected:
    SpriteRenderer& Sprite(const char* name, Vector3 position) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<SpriteRenderer>();
    }

    World world;
    SpriteBatch batch;
};

TEST_F(SpriteBatchTest, AFanKeepsItsShapeAndAQuadIsAWholeTurnSquared) {
    SpriteRenderer& fan = Sprite("Zone", {2, 0, 3});
    fan.shape = SpriteShape::Fan;
    fan.radius = 8;
    fan.angle = 26;
    fan.yaw = -10;
    fan.color = {1, 0, 0, 0.4f};
    fan.GetTransform().SetRotation(Quaternion::AngleAxis(90, Vector3::up()));
    Sprite("Tile", {0, 0, 0}).radius = 2;
    batch.Gather(world);
    ASSERT_EQ(batch.Instances().size(), 2u);

    const SpriteInstance& f = batch.Instances()[0];
    EXPECT_FLOAT_EQ(f.shape[0], 8.0f);
    // The shape holds half the spread in radians: an angle of 26 degrees becomes 13 to either
    // side. The quad below gets PI by the same rule, half of a whole turn.
    EXPECT_NEAR(f.shape[1], 13 * Mathf::Deg2Rad, 1e-6f);
    EXPECT_NEAR(f.shape[2], -10 * Mathf::Deg2Rad, 1e-6f);
    EXPECT_EQ(f.shape[3], 0.0f);
    EXPECT_EQ(f.color[3], 0.4f);
    Matrix4x4 model;
    std::copy(std::begin(f.model), std::end(f.model), model.m);
    const Vector3 tip = model.MultiplyPoint3x4(Vector3::zero());
    EXPECT_NEAR(tip.x, 2.0f, 1e-5f);
    EXPECT_GT(tip.y, 0.0f) << "lifted off the floor it lies on";
    EXPECT_LT(tip.y, 0.1f);
    // The object's quarter turn is in the matrix, while the sprite's own yaw of -10 stays apart in
    // shape[2].
    EXPECT_TRUE(mathtest::Near(model.MultiplyVector(Vector3::forward()), Vector3::right(), 1e-5f));

    const SpriteInstance& q = batch.Instances()[1];
    EXPECT_EQ(q.shape[3], 1.0f);
    EXPECT_NEAR(q.shape[1], Mathf::PI, 1e-6f);
}

TEST_F(SpriteBatchTest, OnlySpritesWithSomethingToShowAreGathered) {
    Sprite("Shown", {0, 0, 0});
    Sprite("Disabled", {1, 0, 0}).SetEnabled(false);
    Sprite("Hidden", {2, 0, 0}).GetSceneObject().SetActive(false);
    Sprite("Transparent", {3, 0, 0}).color.a = 0;
    Sprite("No reach", {4, 0, 0}).radius = 0;
    SpriteRenderer& closed = Sprite("Closed fan", {5, 0, 0});
    closed.shape = SpriteShape::Fan;
    closed.angle = 0;
    batch.Gather(world);
    ASSERT_EQ(batch.Instances().size(), 1u);
    // Element 12 is the x translation, and only "Shown" stands at x = 0, so this tells which
    // sprite was kept.
    EXPECT_NEAR(batch.Instances()[0].model[12], 0.0f, 1e-6f);
}

}  // namespace
