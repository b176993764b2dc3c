/*
 * Moves a character controller over boxes, quads and ramps and checks where it ends up, whether it
 * is grounded and which colliders it reports. SetUp lays a floor with its top at y = 0, Player
 * drops a capsule onto it, and the tests then call Move step by step. Gravity is not applied by
 * the controller here: each test adds its own downward part to the step. A ContactLog is added
 * after Player has returned, so it holds only the hits of the moves under test.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/ControllerColliderHit.h"
#include "PhysicsTestSupport.h"

namespace physicstest {

class CharacterControllerTest : public PhysicsFixture {
protected:
    // Takes the position of the feet and returns a controller that has already settled. The ten
    // moves lower it by 1 m at most, so a start higher than that above the ground would still be
    // in the air.
    CharacterController& Player(Vector3 feet) {
        SceneObject& o = SceneObject::Create("Player");
        o.GetTransform().SetPosition(feet + Vector3{0, 1.0f, 0});  // capsule of height 2 centred on the object
        auto& cc = o.AddComponent<CharacterController>();
        for (int i = 0; i < 10; ++i) cc.Move({0, -0.1f, 0});
        return cc;
    }
    void Walk(CharacterController& cc, Vector3 step, int frames) {
        // The small downward part presses the capsule to the ground, so it follows the floor and
        // stays grounded while it walks.
        for (int i = 0; i < frames; ++i) cc.Move(step + Vector3{0, -0.05f, 0});
    }
    // Undoes the offset of Player. On flat ground the result is about skinWidth rather than 0, as
    // the capsule rests that far above the surface.
    float Feet(const CharacterController& cc) { return cc.GetTransform().Position().y - 1.0f; }
    void SetUp() override { Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
};

TEST_F(CharacterControllerTest, StandsGroundedOnAFloor) {
    CharacterController& cc = Player({0, 0.5f, 0});
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_NEAR(Feet(cc), cc.skinWidth, 0.03f);
    // A single upward move clears the grounded state at once, without waiting for a fall.
    cc.Move({0, 3.0f, 0});
    EXPECT_FALSE(cc.isGrounded);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtFortyFiveDegrees) {
    BoxCollider& wall = Box("Wall", {0, 1, 5}, {60, 2, 1});
    wall.GetTransform().SetRotation(Quaternion::AngleAxis(45.0f, Vector3::up()));
    CharacterController& cc = Player({0, 0, 0});
    const Vector3 normal = wall.GetTransform().Rotation() * Vector3::back();
    // Distance of the capsule's centre from the wall's middle plane, measured along the normal on
    // the player's side. It would shrink and then turn negative if the capsule passed through.
    auto side = [&] { return Vector3::Dot(cc.GetTransform().Position() - wall.GetTransform().Position(), normal); };
    for (int i = 0; i < 150; ++i) {
        cc.Move({0, -0.05f, 0.1f});
        // Half the wall's thickness plus the radius is where the capsule touches; 0.02 is the
        // overlap tolerated. Checked after each move, since a brief dip into the wall could be
        // gone by the end.
        ASSERT_GE(side(), 0.5f + cc.radius - 0.02f) << "never through the wall, frame " << i;
    }
    // Of each 0.1 m step into a wall at 45 degrees, sliding keeps half, 0.05 m, in x. With 150
    // steps there is plenty left after the approach to pass 3 m.
    EXPECT_GT(std::fabs(cc.GetTransform().Position().x), 3.0f) << "moved along the wall";
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffsetAndRefusesHigherOnes) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        // The cases share one world, so the step and player of the case before are removed first;
        // otherwise the old step would still be in the way.
        SceneObject* old = world.FindObject("Step");
        if (old) world.DestroyImmediate(old);
        if (SceneObject* p = world.FindObject("Player")) world.DestroyImmediate(p);
        Box("Step", {0, c.height * 0.5f, 5}, {10, c.height, 4});
        CharacterController& cc = Player({0, 0, 0});
        RaycastHit probe;
        // Checks the setup before the walk: the ray starts where the player stands, yet it must
        // report the step ahead and not the player's own capsule.
        ASSERT_TRUE(physics.Raycast({0, c.height * 0.5f, 0}, {0, 0, 1}, 10.0f, probe));
        ASSERT_EQ(probe.GetSceneObject()->GetName(), "Step");
        // 45 steps of 0.1 m ask for 4.5 m. The step begins at z = 3 and ends at 7, so a climber
        // stops on top of it, while a refused one is held a radius short of z = 3.
        Walk(cc, {0, 0, 0.1f}, 45);
        if (c.climbs) {
            EXPECT_NEAR(Feet(cc), c.height + cc.skinWidth, 0.05f) << c.height;
            EXPECT_GT(cc.GetTransform().Position().z, 4.0f);
        } else {
            EXPECT_LT(Feet(cc), 0.2f) << c.height;
            EXPECT_LT(cc.GetTransform().Position().z, 3.0f - cc.radius + 0.01f);
        }
    }
}

TEST_F(CharacterControllerTest, RefusesASlopeSteeperThanTheLimitButWalksAGentleOne) {
    for (const bool mesh : {false, true})
        for (float angle : {30.0f, 60.0f}) {
            if (SceneObject* old = world.FindObject("Ramp")) world.DestroyImmediate(old);
            if (SceneObject* p = world.FindObject("Player")) world.DestroyImmediate(p);
            // The casts give both branches the common base type that the conditional operator
            // needs. Running a mesh and a box through the same angles shows that the slope rule
            // does not depend on the shape.
            Collider& ramp = mesh ? static_cast<Collider&>(Quad("Ramp", {0, 0, 6}, 4, 12))
                                  : static_cast<Collider&>(Box("Ramp", {0, 0, 6}, {4, 0.2f, 12}));
            // Turns the ramp about its centre at z = 6, so its lower half sinks below the floor
            // and the player meets the slope where it comes out. At 30 degrees the far end is
            // about 3 m up.
            ramp.GetTransform().SetRotation(Quaternion::AngleAxis(-angle, Vector3::right()));
            CharacterController& cc = Player({0, 0, 0});
            float highest = 0.0f;
            for (int i = 0; i < 300; ++i) {
                cc.Move({0, -0.1f, 0.05f});
                // Keeps the highest point because the 300 steps ask for 15 m, enough to climb the
                // gentle ramp and drop off its far end; the final height would say nothing.
                highest = std::max(highest, Feet(cc));
            }
            // The expected outcome comes from the controller's own limit. On the steep ramp it may
            // still gain as much as a step, hence stepOffset in the bound.
            if (angle < cc.slopeLimit) EXPECT_GT(highest, 1.0f) << angle << " mesh " << mesh;
            else EXPECT_LT(highest, cc.stepOffset + cc.skinWidth) << angle << " mesh " << mesh;
        }
}

TEST_F(CharacterControllerTest, LandsOnAMeshDeckAndWalksOffItsEdge) {
    Quad("Deck", {0, 1, 0}, 6, 6);  // one metre above the floor, out to x 3
    // The deck is 0.5 m below the feet and the settling moves ask for 1 m, so the capsule would
    // end below the deck if the triangles did not stop it.
    CharacterController& cc = Player({0, 1.5f, 0});
    auto& log = cc.GetSceneObject().AddComponent<ContactLog>();
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_NEAR(Feet(cc), 1.0f + cc.skinWidth, 0.03f) << "stopped by the triangles";
    cc.Move({0, -0.5f, 0});
    EXPECT_NEAR(Feet(cc), 1.0f + cc.skinWidth, 0.03f) << "pressing down does not sink it";
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.back(), "hit:Deck");
    bool leftTheDeck = false;
    for (int i = 0; i < 80; ++i) {
        cc.Move({0.1f, -0.05f, 0});
        // Needs a frame in the air past the edge at x = 3, so going straight from deck to floor
        // without a fall does not count.
        leftTheDeck = leftTheDeck || (!cc.isGrounded && cc.GetTransform().Position().x > 3.0f);
    }
    EXPECT_TRUE(leftTheDeck);
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_NEAR(Feet(cc), cc.skinWidth, 0.03f) << "down on the floor";
    // The fall of 1 m at 0.05 a move takes about 20 moves, or 2 m of travel, so it is down well
    // before the 8 m are walked.
    EXPECT_GT(cc.GetTransform().Position().x, 6.0f);
}

TEST_F(CharacterControllerTest, JumpWithTheFirstPersonDefaultsPeaksNearJumpHeightAndLandsGrounded) {
    const float gravity = -27.0f, jumpHeight = 1.8f, dt = 1.0f / 60.0f;
    CharacterController& cc = Player({0, 0, 0});
    const float ground = Feet(cc);
    float vy = 0.0f, peak = ground;
    bool jumped = false, landed = false;
    for (int frame = 0; frame < 200 && !landed; ++frame) {
        vy += gravity * dt;
        // Reads the result of the previous Move, so gravity has already been added to vy for this
        // frame when the jump overwrites it.
        if (cc.isGrounded) {
            if (!jumped) {
                // The speed that just reaches the height against gravity: the root of 1.8 * 2 * 27
                // is about 9.86 m/s. Steps of 1/60 s overshoot a little, to about 1.88 m, which is
                // why the bounds are 1.6 and 2.0.
                vy = std::sqrt(jumpHeight * -2.0f * gravity);
                jumped = true;
            } else if (vy < 0.0f) {
                // Only a grounded frame with downward speed counts, and not in the first few
                // frames, so the take-off cannot pass for the landing.
                landed = frame > 5;
                vy = -2.0f;
            }
        }
        cc.Move({0, vy * dt, 0});
        peak = std::max(peak, Feet(cc));
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_GT(peak - ground, 1.6f);
    EXPECT_LT(peak - ground, 2.0f);
}

TEST_F(CharacterControllerTest, ReportsEachColliderTouchedOnce) {
    Box("WallA", {0, 1, 2}, {10, 2, 1});
    Box("WallB", {2, 1, 0}, {1, 2, 10});
    CharacterController& cc = Player({0, 0, 0});
    auto& log = cc.GetSceneObject().AddComponent<ContactLog>();
    // One long move into the corner between the walls touches both of them and the floor.
    cc.Move({2.0f, -0.05f, 2.0f});
    std::vector<std::string> calls = log.calls;
    // Sorted because the order of the reports does not matter here. Comparing the full list still
    // fails on a collider that is reported twice.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"hit:Floor", "hit:WallA", "hit:WallB"}));
    EXPECT_TRUE(HasFlag(cc.collisionFlags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(cc.collisionFlags, CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, QueriesSeeTheCapsuleOnItsLayer) {
    CharacterController& cc = Player({0, 0, 0});
    cc.GetSceneObject().SetLayer(5);
    cc.Move({0, -0.01f, 0.01f});
    RaycastHit hit;
    // The mask lets through layer 5 alone, so the hit shows that the capsule is found under the
    // layer given to its object after it was created.
    ASSERT_TRUE(physics.Raycast({0, 1, -5}, {0, 0, 1}, 10.0f, hit, 1u << 5));
    EXPECT_EQ(hit.collider, &cc);
}

// A unit's hit box rides on a child of its controller's object; walking never runs into it, while it stays a
// collider for everyone else.
TEST_F(CharacterControllerTest, WalksFreeOfTheCollidersOnItsOwnChildren) {
    CharacterController& cc = Player({0, 0, 0});
    SceneObject& body = SceneObject::Create("Body");
    body.SetParent(&cc.GetSceneObject());
    // Puts the box right around the capsule, overlapping it from the start, so a controller that
    // collided with it could not walk at all.
    body.GetTransform().SetLocalPosition({0, 0.2f, 0});
    body.AddComponent<BoxCollider>().size = {0.8f, 1.6f, 0.8f};
    body.SetLayer(3);
    auto& log = cc.GetSceneObject().AddComponent<ContactLog>();
    for (int i = 0; i < 50; ++i) {
        world.Step(0.02f);
        cc.Move({0, -0.05f, 0.1f});
    }
    // 50 moves of 0.1 m make 5 m, so nothing along the way was lost to the box.
    EXPECT_NEAR(cc.GetTransform().Position().z, 5.0f, 0.05f);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "hit:Body"), 0);
    RaycastHit hit;
    // Layer 3 holds only the child, so the capsule cannot answer for it; the box must still be
    // there for other queries.
    ASSERT_TRUE(physics.Raycast({0, 1.2f, 10}, {0, 0, -1}, 10.0f, hit, 1u << 3));
    EXPECT_EQ(hit.collider->GetName(), "Body");
}

}  // namespace physicstest
