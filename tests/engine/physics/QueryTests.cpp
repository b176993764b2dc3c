#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "PhysicsTestSupport.h"

namespace physicstest {

using RaycastTest = PhysicsFixture;
using OverlapTest = PhysicsFixture;
using ColliderTest = PhysicsFixture;

TEST_F(RaycastTest, NearestHitWithinTheMaskAndTriggerChoiceWins) {
    Box("Trigger", {0, 0, 3}, Vector3::one(), 0, true);
    Box("Near", {0, 0, 5}, Vector3::one(), 1);
    Box("Far", {0, 0, 10}, Vector3::one(), 0);
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Ignore, "Near", 4.5f},
        {1u << 0, QueryTriggers::Ignore, "Far", 9.5f},
        {kAllLayers, QueryTriggers::Collide, "Trigger", 2.5f},
        {1u << 1, QueryTriggers::Collide, "Near", 4.5f},
        {1u << 2, QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.GetSceneObject()->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
    }
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit)) << "beyond maxDistance";
}

TEST_F(RaycastTest, AllReturnsNearestFirstAndRespectsCapacity) {
    for (int i = 0; i < 4; ++i) Box("B" + std::to_string(i), {0, 0, 10.0f - 2.0f * static_cast<float>(i)}, Vector3::one());
    RaycastHit hits[8];
    ASSERT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, hits, 8), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[i].GetSceneObject()->GetName(), "B" + std::to_string(3 - i));
    RaycastHit two[2];
    ASSERT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, two, 2), 2);
    EXPECT_EQ(two[0].GetSceneObject()->GetName(), "B3");
    EXPECT_EQ(two[1].GetSceneObject()->GetName(), "B2");
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 6.0f, hits, 8), 2) << "only what lies within maxDistance";
}

TEST_F(OverlapTest, SphereAndBoxCountEachColliderOnceWithinCapacity) {
    Box("A", {0, 0, 0}, Vector3::one());
    Box("B", {1.2f, 0, 0}, Vector3::one(), 1);
    Box("Far", {10, 0, 0}, Vector3::one());
    Box("T", {0, 1.2f, 0}, Vector3::one(), 0, true);
    Collider* buffer[8];
    EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 0.5f, buffer, 8), 2);
    EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 0.5f, buffer, 8, 1u << 1), 1);
    EXPECT_EQ(buffer[0]->GetName(), "B");
    EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 0.5f, buffer, 1), 1) << "capacity caps the count";
    EXPECT_EQ(physics.OverlapSphere({0, 0.6f, 0}, 0.3f, buffer, 8), 1);
    EXPECT_EQ(physics.OverlapSphere({0, 0.6f, 0}, 0.3f, buffer, 8, kAllLayers, QueryTriggers::Collide), 2);
    EXPECT_EQ(physics.OverlapBox({5, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::identity(), buffer, 8), 0);
    EXPECT_EQ(physics.OverlapBox({5, 0, 0}, {5.0f, 0.5f, 0.5f}, Quaternion::identity(), buffer, 8), 3);
}

TEST_F(OverlapTest, RotatedBoxReachesWhereTheAxisAlignedOneDoesNot) {
    Box("Corner", {2, 2, 0}, {0.5f, 0.5f, 0.5f});
    Collider* buffer[4];
    const Vector3 half{3.0f, 0.1f, 0.1f};
    EXPECT_EQ(physics.OverlapBox({0, 0, 0}, half, Quaternion::identity(), buffer, 4), 0);
    EXPECT_EQ(physics.OverlapBox({0, 0, 0}, half, Quaternion::AngleAxis(45.0f, Vector3::forward()), buffer, 4) +
                  physics.OverlapBox({0, 0, 0}, half, Quaternion::AngleAxis(-45.0f, Vector3::forward()), buffer, 4),
              1);
    EXPECT_TRUE(physics.CheckSphere({2, 2.4f, 0}, 0.2f));
    EXPECT_FALSE(physics.CheckSphere({2, 2.6f, 0}, 0.2f));
    EXPECT_FALSE(physics.CheckSphere({2, 2.4f, 0}, 0.2f, 1u << 3));
}

TEST_F(ColliderTest, MovedByItsTransformIsHitByTheNextQueryInTheSameFrame) {
    BoxCollider& box = Box("Mover", {0, 0, 5}, Vector3::one());
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({0, 0, 20});
    RaycastHit hit;
    auto hitZ = [&](Vector3 origin) { return physics.Raycast(origin, {0, 0, 1}, 100.0f, hit) ? hit.point.z : -1.0f; };
    ASSERT_NEAR(hitZ({0, 0, 0}), 4.5f, 1e-3f);
    box.GetTransform().SetPosition({3, 0, 7});  // teleported
    EXPECT_FLOAT_EQ(hitZ({0, 0, 0}), -1.0f);
    EXPECT_NEAR(hitZ({3, 0, 0}), 6.5f, 1e-3f);
    box.GetSceneObject().SetParent(&parent, false);  // local (3,0,7) under a parent at z 20
    EXPECT_NEAR(hitZ({3, 0, 0}), 26.5f, 1e-3f);
    parent.GetTransform().SetLocalScale({1, 1, 2});
    EXPECT_NEAR(hitZ({3, 0, 0}), 33.0f, 1e-3f) << "scale of the parent applies";
    parent.SetActive(false);
    EXPECT_FLOAT_EQ(hitZ({3, 0, 0}), -1.0f);
    parent.GetTransform().SetPosition({0, 0, 0});
    parent.SetActive(true);  // re-activated somewhere else, as a pool does
    EXPECT_NEAR(hitZ({3, 0, 0}), 13.0f, 1e-3f);
}

}  // namespace physicstest
