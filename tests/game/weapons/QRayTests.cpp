/*
 * Checks the ray scanner and the container that picks a hit from several scanners. The fixture
 * puts walls and scanners into a small world with physics, and stepping that world makes the
 * scanners cast and store their hits. A scanner takes its search layer from the settings when it
 * starts, so tests that need a hit step one frame first and set the layer afterwards. Other tests
 * skip the frame loop and ask the timer, the cast or the static angle helpers directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/TarnCacheCore.h"
#include "game/frame/TarnCacheEntry.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/weapons/QRay.h"
#include "game/weapons/QRayContainer.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::QRay;
using game::QRayContainer;

class QRayTest : public ::testing::Test {
protected:
    // The cache core is static state shared by the tests, so it is reset on both sides of each
    // one, and the entry object is made anew in the current world.
    void SetUp() override {
        game::TarnCacheCore::Reset();
        SceneObject::Create("entry").AddComponent<game::TarnCacheEntry>();
    }
    void TearDown() override { game::TarnCacheCore::Reset(); }

    engine::BoxCollider& Wall(Vector3 position, int layer = 8) {
        SceneObject& o = SceneObject::Create("Wall");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        // The shape is refreshed after the layer and position are set, so that physics sees the
        // box where it now stands.
        box.RefreshShape();
        return box;
    }
    // A scanner looking along +Z from the origin, 10 m, units layer 8, casting every frame.
    QRay& Scanner(const char* name, Vector3 position = Vector3::zero()) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        QRay& ray = o.AddComponent<QRay>();
        o.AddComponent<game::TarnCacheInstallMachine>();
        ray._distance = 10.0f;
        // The mask holds one bit per layer, so bit 8 matches the default layer of Wall.
        ray._searchLayer = 1u << 8;
        return ray;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    engine::World world;
    // This reference is initialised from the world, so it must stay declared after it.
    engine::PhysicsWorld& physics = world.Extension<engine::PhysicsWorld>();
};

TEST_F(QRayTest, StoresTheForwardHitWithinItsLayersAndDistance) {
    Wall({0, 0, 5});
    QRay& ray = Scanner("ray");
    Frames(2);
    ray._searchLayer = 1u << 8;  // start took the settings' units layer; none are loaded here
    Frames(1);
    ASSERT_TRUE(ray.IsHit());
    // The wall's centre is 5 m away and its near face half a metre closer, hence 4.5.
    EXPECT_NEAR(ray.GetHit()->distance, 4.5f, 1e-3f);

    // Layer 3 leaves the wall on layer 8 out, and the next cast must also clear the hit stored
    // before.
    ray.SetSearchLayer(1u << 3);
    Frames(1);
    EXPECT_FALSE(ray.IsHit());
    ray.SetSearchLayer(1u << 8);
    // The layer fits again, but a reach of 4 m ends half a metre before the face at 4.5 m.
    ray.SetDistance(4.0f);
    Frames(1);
    EXPECT_FALSE(ray.IsHit());
}

TEST_F(QRayTest, ContainerSkipsADisabledScannerAndTakesTheNextHit) {
    Wall({0, 0, 5});
    QRay& first = Scanner("first");
    QRay& second = Scanner("second", {0, 0, 1});
    QRayContainer& container = SceneObject::Create("unit").AddComponent<QRayContainer>();
    container.qRays = {engine::Ref<QRay>(&first), engine::Ref<QRay>(&second)};
    Frames(1);
    // Start has run in the frame before and replaced both masks, so they are set again here.
    first._searchLayer = second._searchLayer = 1u << 8;
    Frames(1);
    first.SetEnabled(false);
    Frames(1);
    ASSERT_FALSE(first.GetHit().has_value());
    const auto hit = container.GetOneTargetHit();
    ASSERT_TRUE(hit.has_value());
    // The second scanner stands 1 m further forward, so its hit is at 4.5 - 1 = 3.5, which also
    // tells it apart from the first scanner's.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    SceneObject* target = nullptr;
    EXPECT_TRUE(container.TryGetTarget(target));
    EXPECT_EQ(target->GetName(), "Wall");
}

TEST_F(QRayTest, NegativeDistancesAndDelaysAreIgnored) {
    QRay& a = Scanner("a");
    QRay& b = Scanner("b");
    QRayContainer& container = SceneObject::Create("unit").AddComponent<QRayContainer>();
    container.qRays = {engine::Ref<QRay>(&a), engine::Ref<QRay>(&b)};
    a.SetDistance(-1.0f);
    EXPECT_EQ(a.Distance(), 10.0f);
    // The container passes a distance on to both scanners, and a negative one must leave their 10
    // m as it was.
    container.SetDistance(-1.0f);
    EXPECT_EQ(b.Distance(), 10.0f);
    container.SetDistance(3.0f);
    EXPECT_EQ(a.Distance(), 3.0f);
    EXPECT_EQ(b.Distance(), 3.0f);
}

TEST_F(QRayTest, ADelayOfATenthCastsEveryFourthFrameOf30Milliseconds) {
    // Driven by hand, not by the dispatcher, to see each frame's timer step.
    SceneObject& o = SceneObject::Create("ray");
    // This object gets no install machine, so the test itself asks for the update moment, once a
    // frame.
    QRay& ray = o.AddComponent<QRay>();
    ray.SetCheckDelay(0.1f);
    std::vector<int> moments;
    for (int frame = 1; frame <= 12; ++frame) {
        world.Step(0.03f);
        if (ray.IsUpdateMoment()) moments.push_back(frame);
    }
    // The first frame casts at once. Three more frames make only 0.09 s and the fourth makes 0.12
    // s, so the next cast is in frame 5. The extra 0.02 s is not carried over, or the third cast
    // would come in frame 8 and not 9.
    EXPECT_EQ(moments, (std::vector<int>{1, 5, 9}));
}

TEST_F(QRayTest, AverageHitAngleOfTheRaysThatHit) {
    Wall({0, 0, 5});   // the ray at 0 degrees (+Z)
    Wall({5, 0, 0});   // the ray at 90 degrees (+X)
    SceneObject& origin = SceneObject::Create("origin");
    const auto angle = QRay::GetAverageHitAngle(origin.GetTransform(), Vector3::forward(), 10.0f, 1u << 8, 4);
    ASSERT_TRUE(angle.has_value());
    // Only the rays at 0 and 90 degrees hit, and (0 + 90) / 2 = 45; the rays that miss do not pull
    // the average down.
    EXPECT_FLOAT_EQ(*angle, 45.0f);
    EXPECT_EQ(QRay::GetHitAngular(origin.GetTransform(), Vector3::forward(), 10.0f, 1u << 8, 4).size(), 2u);
    // With no hit at all the result is empty, so a caller can tell it from an average of 0
    // degrees.
    EXPECT_FALSE(QRay::GetAverageHitAngle(origin.GetTransform(), Vector3::forward(), 10.0f, 1u << 3, 4).has_value());
}

TEST_F(QRayTest, AStoredHitOnADestroyedColliderIsGone) {
    engine::BoxCollider& wall = Wall({0, 0, 5});
    QRay& ray = Scanner("ray");
    // After its first cast the scanner waits 10 s, so the hit under test comes from the direct
    // cast below.
    ray.SetCheckDelay(10.0f);
    Frames(1);
    ray._searchLayer = 1u << 8;
    ray.CheckRaycast();
    ASSERT_TRUE(ray.GetHit().has_value());
    // No frame runs between the destruction and the next question, so GetHit itself must notice
    // that the collider is gone.
    world.DestroyImmediate(&wall.GetSceneObject());
    EXPECT_FALSE(ray.GetHit().has_value());
}

}  // namespace
