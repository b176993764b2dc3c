#include <cmath>

#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "PhysicsTestSupport.h"

namespace physicstest {

using RigidbodyTest = PhysicsFixture;
using TriggerTest = PhysicsFixture;
using PhysicsContactTest = PhysicsFixture;

TEST_F(RigidbodyTest, ForceModesGiveTheExpectedVelocityAfterOneStep) {
    struct Case {
        ForceMode mode;
        float expected;  // m/s along x for 10 units on 2 kg over 0.02 s
    };
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        Rigidbody& rb = DynamicBox("Body", {x += 10.0f, 0, 0});
        rb.mass = 2.0f;
        rb.useGravity = false;
        rb.angularDrag = 0.0f;
        physics.FixedStep(world, 0.02f);  // takes the new mass
        rb.AddForce({10, 0, 0}, c.mode);
        physics.FixedStep(world, 0.02f);
        EXPECT_NEAR(rb.Velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_GT(rb.GetTransform().Position().x, x) << "the pose is written back";
    }
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndNothingOutsideTheRadius) {
    Rigidbody& near = DynamicBox("Near", {2, 0, 0});
    Rigidbody& far = DynamicBox("Far", {-20, 0, 0});
    near.useGravity = far.useGravity = false;
    near.AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    far.AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(near.Velocity().x, 5.0f, 1e-4f) << "half way to the edge: half the force";
    EXPECT_EQ(far.Velocity(), Vector3::zero());
}

TEST_F(PhysicsContactTest, DroppedBoxOnAFloorEntersCollisionOnce) {
    BoxCollider& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& body = DynamicBox("Crate", {0, 2, 0});
    auto& crateLog = body.GetSceneObject().AddComponent<ContactLog>();
    auto& floorLog = floor.GetSceneObject().AddComponent<ContactLog>();
    Frames(150);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(crateLog.calls, std::vector<std::string>{"collision:Floor"});
    EXPECT_EQ(floorLog.calls, std::vector<std::string>{"collision:Crate"});
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    EXPECT_GT(crateLog.collisions[0].normal.y, 0.9f) << "from the floor towards the crate";
    EXPECT_LT(crateLog.collisions[0].relativeVelocity.y, -1.0f);
}

TEST_F(PhysicsContactTest, LayersOffInTheMatrixNeitherCollideNorReport) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 3);
    Rigidbody& body = DynamicBox("Crate", {0, 2, 0});
    body.GetSceneObject().SetLayer(4);
    auto& log = body.GetSceneObject().AddComponent<ContactLog>();
    physics.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(physics.GetLayerCollision(4, 3));
    Frames(100);
    EXPECT_LT(body.GetTransform().Position().y, -5.0f);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(TriggerTest, BodyFallingThroughATriggerEntersOnceAndExitsOnce) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, 0, true);
    auto& zoneLog = zone.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& body = DynamicBox("Crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto& bodyLog = body.GetSceneObject().AddComponent<ContactLog>();
    Frames(100);
    EXPECT_LT(body.GetTransform().Position().y, -3.0f) << "a trigger does not block";
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
    EXPECT_EQ(bodyLog.calls, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

TEST_F(TriggerTest, DisabledMidOverlapExitsOnceAndNeverEntersAgain) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto& zoneLog = zone.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& body = DynamicBox("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body.useGravity = false;
    Frames(3);
    ASSERT_EQ(zoneLog.calls, std::vector<std::string>{"enter:Crate"});
    body.GetSceneObject().GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
}

TEST_F(TriggerTest, ControllerWalkingThroughATriggerEntersAndExitsOnce) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    BoxCollider& zone = Box("Zone", {0, 1.1f, 5}, {4, 1.8f, 1}, 0, true);
    auto& zoneLog = zone.GetSceneObject().AddComponent<ContactLog>();
    SceneObject& player = SceneObject::Create("Player");
    player.GetTransform().SetPosition({0, 1.1f, 0});
    auto& cc = player.AddComponent<CharacterController>();
    for (int i = 0; i < 100; ++i) {
        cc.Move({0, -0.2f, 0.1f});
        world.Step(0.02f);
    }
    EXPECT_GT(player.GetTransform().Position().z, 9.0f);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

// Destroys the other object's root from inside its own handler.
class Destroyer : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        World::Current().DestroyImmediate(&GetSceneObject());
        (void)c;
    }
    void OnTriggerEnter(Collider& other) override { World::Current().DestroyImmediate(&other.GetSceneObject()); }
};

TEST_F(PhysicsContactTest, DestroyingObjectsFromInsideHandlersIsSafe) {
    BoxCollider& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& a = DynamicBox("A", {0, 1, 0});
    a.GetSceneObject().AddComponent<Destroyer>();
    a.GetSceneObject().AddComponent<ContactLog>();  // after the destroyer: must not be called
    BoxCollider& zone = Box("Zone", {5, 3, 0}, {2, 2, 2}, 0, true);
    zone.GetSceneObject().AddComponent<Destroyer>();
    Ref<SceneObject> b(&DynamicBox("B", {5, 6, 0}).GetSceneObject());
    Ref<SceneObject> aRef(&a.GetSceneObject());
    Frames(100);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(b);
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.GetSceneObject()->GetName(), "Floor");
}

}  // namespace physicstest
