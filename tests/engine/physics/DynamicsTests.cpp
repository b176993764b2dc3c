/*
 * Steps real worlds holding rigidbodies, triggers and a character controller, and checks where
 * things end up, how fast they move and which notifications they receive. A test builds its scene
 * with the fixture's builders, adds ContactLog components where calls matter, then advances either
 * the physics alone with FixedStep or the whole world with Frames or Step. Logs are attached
 * before the stepping starts, since they hold only what arrives afterwards. Expected values follow
 * from the sizes and speeds set in the test, with tolerances for the solver.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "PhysicsTestSupport.h"

namespace physicstest {

using RigidbodyTest = PhysicsFixture;
using TriggerTest = PhysicsFixture;
using PhysicsContactTest = PhysicsFixture;

// Force and Acceleration act over the step, Impulse and VelocityChange at once; Force and Impulse
// are divided by the mass. For 10 units: 10 * 0.02 / 2 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and 10
// unchanged.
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
        // Bodies of earlier cases stay in the world and keep drifting, so each new one starts 10 m
        // further along x, out of their reach.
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

// The push falls off linearly with distance: at 2 m of a 4 m radius, 10 * (1 - 2 / 4) = 5. The
// distance runs to the body's centre; measured to its near face at 1.5 m it would give 6.25. No
// step is taken, so the velocity change has to be readable straight after the call.
TEST_F(RigidbodyTest, ExplosionPushesAwayAndNothingOutsideTheRadius) {
    Rigidbody& near = DynamicBox("Near", {2, 0, 0});
    Rigidbody& far = DynamicBox("Far", {-20, 0, 0});
    near.useGravity = far.useGravity = false;
    near.AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    far.AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(near.Velocity().x, 5.0f, 1e-4f) << "half way to the edge: half the force";
    EXPECT_EQ(far.Velocity(), Vector3::zero());
}

// Checks the damping against a hand-run model at every step, so an error in one step cannot be
// hidden by a plausible end value. Linear and angular drag differ within a case to show that
// neither is used for the other.
TEST_F(RigidbodyTest, DragScalesLinearAndAngularVelocityEachStep) {
    struct Case {
        float drag, angularDrag;
    };
    const float dt = 0.02f;
    const int steps = 25;
    float z = 0.0f;
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 2.0f}, Case{5.0f, 0.1f}}) {
        // The bodies are never removed; 50 m between them along z keeps their paths along x apart.
        Rigidbody& rb = DynamicBox("Body", {0, 0, z += 50.0f});
        rb.useGravity = false;
        rb.drag = c.drag;
        rb.angularDrag = c.angularDrag;
        rb.SetVelocity({10, 0, 0});
        rb.SetAngularVelocity({0, 3, 0});
        float expectedX = 0.0f, v = 10.0f, w = 3.0f;
        for (int i = 0; i < steps; ++i) {
            physics.FixedStep(world, dt);
            // Dividing by 1 + dt * drag slows the body without ever turning it round: with drag 5,
            // 10 m/s becomes 10 / 1.1 = 9.09 after one step and about 0.92 after 25. The velocity
            // has to be damped before it is added to the expected position.
            v /= 1.0f + dt * c.drag;
            w /= 1.0f + dt * c.angularDrag;
            expectedX += v * dt;  // the step moves with the velocity it leaves
            ASSERT_NEAR(rb.Velocity().x, v, 1e-3f * 10.0f) << c.drag << " step " << i;
            ASSERT_NEAR(rb.AngularVelocity().y, w, 1e-3f * 3.0f) << c.angularDrag << " step " << i;
        }
        EXPECT_NEAR(rb.GetTransform().Position().x, expectedX, 1e-3f) << c.drag;
        EXPECT_NEAR(rb.Velocity().y, 0.0f, 1e-6f) << "no gravity";
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformIgnoresGravityAndIsSeenByQueries) {
    Rigidbody& platform = DynamicBox("Platform", {0, 5, 0}, {4, 0.5f, 4});
    platform.isKinematic = true;
    platform.AddForce({0, 100, 0}, ForceMode::VelocityChange);  // kinematic bodies take no forces
    // One second of stepping, long enough for gravity or the push above to show if either were
    // applied.
    Frames(50);
    EXPECT_EQ(platform.GetTransform().Position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(platform.Velocity(), Vector3::zero());

    platform.GetTransform().SetPosition({20, 3, 0});
    RaycastHit hit;
    // The transform was set and no step has run since, so the query itself has to bring the
    // physics up to date with it.
    ASSERT_TRUE(physics.Raycast({20, 10, 0}, {0, -1, 0}, 20.0f, hit)) << "seen before any step";
    EXPECT_EQ(hit.GetSceneObject()->GetName(), "Platform");
    EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
    ASSERT_TRUE(physics.SphereCast({20, 10, 0}, 0.5f, {0, -1, 0}, 20.0f, hit));
    // The distance is the path of the sphere's centre, which stops one radius above the top face
    // at 3 + 0.25 = 3.25.
    EXPECT_NEAR(hit.distance, 10.0f - 3.25f - 0.5f, 0.02f);
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit)) << "gone from where it was";
    Frames(10);
    EXPECT_EQ(platform.GetTransform().Position(), (Vector3{20, 3, 0})) << "the step does not pull it back";
}

// A kinematic body's velocity comes from how far it went in a step; a new one has gone nowhere, wherever it is made.
TEST_F(RigidbodyTest, KinematicPlatformMadeAwayFromTheOriginDoesNotLaunchWhatRestsOnIt) {
    Rigidbody& platform = DynamicBox("Platform", {5, 3, 0}, {4, 0.5f, 4});
    platform.isKinematic = true;
    // The crate starts exactly in contact: platform top 3.25 plus half a crate is 3.75. If the
    // first step measured the platform's travel from the origin, it would find about 5.8 m in 0.02
    // s, or some 290 m/s, and throw the crate off.
    Rigidbody& crate = DynamicBox("Crate", {5, 3.75f, 0});
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Checked each frame, because a short kick could have died down by the last one.
        ASSERT_LT(crate.Velocity().magnitude(), 0.5f) << "frame " << i;
    }
    EXPECT_NEAR(crate.GetTransform().Position().y, 3.75f, 0.05f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 5.0f, 0.05f);
}

// The pusher moves along +X at 2 m/s, by MovePosition or by its transform, into a crate resting on the floor.
TEST_F(RigidbodyTest, MovedKinematicBodyPushesADynamicOneAndIsNotDeflected) {
    for (const bool byMovePosition : {true, false}) {
        // The second round reuses the names, so the first round's objects must go before they are
        // built again; in the first round nothing is found.
        for (const char* name : {"Floor", "Pusher", "Crate"})
            if (SceneObject* old = world.FindObject(name)) world.DestroyImmediate(old);
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        // Its underside is at 0.1, clear of the floor, so the crate is all it can run into. The
        // width of 3 along z keeps the crate from slipping round its ends.
        Rigidbody& pusher = DynamicBox("Pusher", {-3, 0.6f, 0}, {1, 1, 3});
        pusher.isKinematic = true;
        Rigidbody& crate = DynamicBox("Crate", {0, 0.5f, 0});
        auto& log = crate.GetSceneObject().AddComponent<ContactLog>();
        Frames(10);  // the crate settles
        for (int i = 1; i <= 150; ++i) {
            // 0.04 m per 0.02 s frame is 2 m/s. The front face starts at -2.5 and meets the
            // crate's back at -0.5 after 50 frames; after 150 the pusher is at 3 and its front at
            // 3.5.
            const Vector3 target{-3.0f + 0.04f * static_cast<float>(i), 0.6f, 0};
            if (byMovePosition) pusher.MovePosition(target);
            else pusher.GetTransform().SetPosition(target);
            Frames(1);
            // The pusher has to be exactly on target even while it shoves the crate, which shows
            // that the contact does not push back on it.
            ASSERT_NEAR(pusher.GetTransform().Position().x, target.x, 1e-4f) << byMovePosition << " frame " << i;
        }
        const float pusherFront = pusher.GetTransform().Position().x + 0.5f;
        const float crateBack = crate.GetTransform().Position().x - 0.5f;
        EXPECT_GT(crate.GetTransform().Position().x, 2.0f) << byMovePosition;
        EXPECT_GT(crateBack, pusherFront - 0.1f) << "not driven through: " << byMovePosition;
        EXPECT_LT(crateBack, pusherFront + 1.0f) << "pushed, not flung: " << byMovePosition;
        // Searched rather than compared as a whole, because the crate's landing on the floor may
        // be in the log as well.
        EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "collision:Pusher"), log.calls.end()) << byMovePosition;
    }
}

// Runs the same move for a dynamic and a kinematic body. The long bar and the quarter turn make
// position and rotation visible separately: a bar that moved without turning would fail the rays
// cast near its new ends.
TEST_F(RigidbodyTest, MovePositionAndMoveRotationTakeEffectAtTheNextStep) {
    for (const bool kinematic : {false, true}) {
        if (SceneObject* old = world.FindObject("Bar")) world.DestroyImmediate(old);
        Rigidbody& bar = DynamicBox("Bar", {0, 0, 0}, {4, 0.5f, 0.5f});
        bar.useGravity = false;
        bar.isKinematic = kinematic;
        Frames(1);
        const Vector3 target{10, 2, 0};
        const Quaternion turned = Quaternion::AngleAxis(90.0f, Vector3::up());  // the long side now along Z
        bar.MovePosition(target);
        bar.MoveRotation(turned);
        EXPECT_EQ(bar.GetTransform().Position(), Vector3::zero()) << "nothing moves before the step";
        RaycastHit hit;
        // Queries still find the bar at its old place, because a requested move is not a pose yet.
        EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit));
        physics.FixedStep(world, 0.02f);
        EXPECT_NEAR(Vector3::Distance(bar.GetTransform().Position(), target), 0.0f, 1e-4f) << kinematic;
        EXPECT_LT(Quaternion::Angle(bar.GetTransform().Rotation(), turned), 0.1f) << kinematic;
        EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit)) << kinematic;
        // 1.5 m off the centre along Z: inside the turned bar, outside the unturned one.
        ASSERT_TRUE(physics.Raycast({10, 2, -10}, {0, 0, 1}, 20.0f, hit)) << kinematic;
        // The turned bar reaches half its length of 4 from the centre, so its near end is at z =
        // -2; unturned, its face would be at -0.25.
        EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);
        ASSERT_TRUE(physics.Raycast({10, 10, 1.5f}, {0, -1, 0}, 20.0f, hit)) << kinematic;
        EXPECT_EQ(hit.GetSceneObject()->GetName(), "Bar");
        // Further steps would carry the dynamic body onwards if the move had left it with a
        // velocity.
        Frames(5);
        EXPECT_NEAR(Vector3::Distance(bar.GetTransform().Position(), target), 0.0f, 1e-4f) << "stays: " << kinematic;
        // A target kept after its step would drag the bar back to it, so the position set here
        // shows that none is left.
        bar.GetTransform().SetPosition({-5, 0, 0});
        Frames(5);
        EXPECT_NEAR(Vector3::Distance(bar.GetTransform().Position(), {-5, 0, 0}), 0.0f, 1e-4f)
            << "a move is used once: " << kinematic;
    }
}

// Comparing the whole log proves that resting contact adds no further entries in three seconds.
// The relative velocity has to be taken from before the impact: once the crate has been stopped it
// would be near zero, not below -1.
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

TEST_F(PhysicsContactTest, BodiesFallingOntoAMeshFloorComeToRestOnIt) {
    MeshCollider& ground = Quad("Ground", {0, 0, 0}, 20, 20);
    auto& groundLog = ground.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& crate = DynamicBox("Crate", {-2, 2, 0});
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({3, 4, 1});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<Rigidbody>();
    auto& crateLog = crate.GetSceneObject().AddComponent<ContactLog>();
    Frames(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(crate.Velocity().magnitude(), 0.05f);
    EXPECT_EQ(crateLog.calls, std::vector<std::string>{"collision:Ground"});
    // The ball falls from higher than the crate, but the order of landing is not the point, so a
    // sorted copy is compared.
    std::vector<std::string> calls = groundLog.calls;
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"collision:Ball", "collision:Crate"}));
}

TEST_F(PhysicsContactTest, LayersOffInTheMatrixNeitherCollideNorReport) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 3);
    Rigidbody& body = DynamicBox("Crate", {0, 2, 0});
    body.GetSceneObject().SetLayer(4);
    auto& log = body.GetSceneObject().AddComponent<ContactLog>();
    // The pair is switched off as 3, 4 and read back as 4, 3, so the matrix has to be symmetric.
    // This comes before the first step, while the crate is still in the air.
    physics.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(physics.GetLayerCollision(4, 3));
    Frames(100);
    // The floor's underside is at -1, so a crate below -5 has passed right through it.
    EXPECT_LT(body.GetTransform().Position().y, -5.0f);
    EXPECT_TRUE(log.calls.empty());
}

// The zone spans y from -0.5 to 0.5 and the crate is 0.25 to each side, so they overlap while its
// centre is between 0.75 and -0.75. Both sides get the same pair of calls, each naming the other.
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
    // Without gravity the crate stays inside the zone, so disabling its collider is the only thing
    // that can end the overlap.
    body.useGravity = false;
    Frames(3);
    ASSERT_EQ(zoneLog.calls, std::vector<std::string>{"enter:Crate"});
    body.GetSceneObject().GetComponent<BoxCollider>()->SetEnabled(false);
    // Several frames, so that a repeated exit or a new enter for the disabled collider would have
    // time to appear.
    Frames(5);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
}

// The player has a controller and no rigidbody, yet must set off triggers. The zone spans z from
// 4.5 to 5.5; steps of 0.1 cannot jump it, and 100 of them reach about 10. Its bottom is at y 0.2,
// above the floor.
TEST_F(TriggerTest, ControllerWalkingThroughATriggerEntersAndExitsOnce) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    BoxCollider& zone = Box("Zone", {0, 1.1f, 5}, {4, 1.8f, 1}, 0, true);
    auto& zoneLog = zone.GetSceneObject().AddComponent<ContactLog>();
    SceneObject& player = SceneObject::Create("Player");
    player.GetTransform().SetPosition({0, 1.1f, 0});
    auto& cc = player.AddComponent<CharacterController>();
    for (int i = 0; i < 100; ++i) {
        // The downward part presses the player onto the floor. Each move is followed by a world
        // step, so overlaps are judged along the way and not just at the end.
        cc.Move({0, -0.2f, 0.1f});
        world.Step(0.02f);
    }
    EXPECT_GT(player.GetTransform().Position().z, 9.0f);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

// Destroys the other object's root from inside its own handler.
class Destroyer : public Component {
public:
    // The component's own object is destroyed while its handler is still running, so nothing of
    // this component is used after the call.
    void OnCollisionEnter(const Collision& c) override {
        World::Current().DestroyImmediate(&GetSceneObject());
        (void)c;
    }
    // Here it is the object that came in that goes, so whoever delivers the call has to cope with
    // the other half of the pair vanishing.
    void OnTriggerEnter(Collider& other) override { World::Current().DestroyImmediate(&other.GetSceneObject()); }
};

TEST_F(PhysicsContactTest, DestroyingObjectsFromInsideHandlersIsSafe) {
    BoxCollider& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Gives the floor a listener as well, so both sides of the contact have notifications to
    // deliver around the destruction.
    floor.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& a = DynamicBox("A", {0, 1, 0});
    a.GetSceneObject().AddComponent<Destroyer>();
    a.GetSceneObject().AddComponent<ContactLog>();  // after the destroyer: must not be called
    BoxCollider& zone = Box("Zone", {5, 3, 0}, {2, 2, 2}, 0, true);
    zone.GetSceneObject().AddComponent<Destroyer>();
    // These references turn false once their objects are destroyed, so the outcome can be checked
    // without touching the objects themselves. A goes when it lands on the floor, B when it falls
    // into the zone.
    Ref<SceneObject> b(&DynamicBox("B", {5, 6, 0}).GetSceneObject());
    Ref<SceneObject> aRef(&a.GetSceneObject());
    Frames(100);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(b);
    RaycastHit hit;
    // The ray runs down through the place where A stood; reaching the floor shows that A's shape
    // has left the physics too.
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.GetSceneObject()->GetName(), "Floor");
}

}  // namespace physicstest
