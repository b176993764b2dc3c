/*
 * Runs navigation agents through simulated frames and checks where they end up, how they turn,
 * brake and warp, and what they log. A test builds its scene with the fixture's Floor, Wall and
 * Agent helpers, sets a destination, steps the world with Frames and then reads the agent's
 * transform, Velocity and RemainingDistance. Frame counts are time budgets at 0.02 s a frame, so
 * they have to leave room for the distance walked. Changing a speed, a distance or the step length
 * means checking these budgets again.
 */
#include <cmath>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "NavigationTestSupport.h"

namespace navtest {

using NavMeshAgentTest = NavigationFixture;

TEST_F(NavMeshAgentTest, WalksAroundACarvedWallAndStopsWithinItsStoppingDistance) {
    Floor();
    Wall(true);
    struct Case {
        float stoppingDistance;
    };
    const Case cases[] = {{0.0f}, {1.5f}};
    const Vector3 start{0, 0, -5}, target{0, 0, 5};
    for (const Case& c : cases) {
        NavMeshAgent& agent = Agent("Walker", start);
        agent.stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(agent.SetDestination(target));
        float widest = 0.0f;
        bool crossedTheWall = false;
        // Ends early only when the agent has a path, is within reach and is nearly at rest; speed
        // alone would also be low before it sets off. The cap of 1000 frames, 20 s, keeps an agent
        // that never arrives from hanging the test.
        for (int frame = 0; frame < 1000 && !(agent.HasPath() && agent.RemainingDistance() <= c.stoppingDistance &&
                                              agent.Velocity().magnitude() < 0.05f);
             ++frame) {
            Frames(1);
            const Vector3 p = agent.GetTransform().Position();
            widest = std::max(widest, std::fabs(p.x));
            // The same footprint as the wall in x and z, sampled each frame, so a shortcut through
            // the wall shows even if the agent ends in the right place.
            if (std::fabs(p.x) < 4.0f && std::fabs(p.z) < 0.5f) crossedTheWall = true;
        }
        Frames(100);  // settles: nothing pushes it on after arrival
        const Vector3 end = agent.GetTransform().Position();
        EXPECT_FALSE(crossedTheWall) << c.stoppingDistance;
        EXPECT_GT(widest, 4.0f) << "went around the wall's end";
        EXPECT_LE(FlatDistance(end, target), c.stoppingDistance + 0.1f) << c.stoppingDistance;
        // Bites only for the second case: with 1.5 the agent must end between 1.2 and 1.6 m from
        // the target, while with 0 the lower bound is negative and holds anyway.
        EXPECT_GE(FlatDistance(end, target), c.stoppingDistance - 0.3f) << "stopped at, not past, the distance";
        EXPECT_NEAR(end.y, 0.0f, 0.2f);
        EXPECT_LT(agent.Velocity().magnitude(), 0.05f);
        // Both cases share one world, so the first walker has to go before the second starts from
        // the same point.
        world.DestroyImmediate(&agent.GetSceneObject());
    }
}

// The counterpart of the carved case: the same obstacle with carve off must not change the path.
// Staying within 1 m of x = 0 while crossing z = 0 rules out a detour, which would have to pass x
// = 4 or -4.
TEST_F(NavMeshAgentTest, AWallThatDoesNotCarveLeavesTheStraightPathOpen) {
    Floor();
    Wall(false);
    NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    bool crossed = false;
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        const Vector3 p = agent.GetTransform().Position();
        crossed = crossed || (std::fabs(p.x) < 1.0f && std::fabs(p.z) < 0.5f);
    }
    EXPECT_TRUE(crossed);
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {0, 0, 5}), 0.1f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionNoFasterThanItsAngularSpeed) {
    Floor();
    NavMeshAgent& agent = Agent("Turner", {0, 0, 0});
    agent.angularSpeed = 90.0f;
    agent.GetTransform().SetRotation(Quaternion::LookRotation({0, 0, -1}));  // facing away from the target
    ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
    Quaternion before = agent.GetTransform().Rotation();
    // A half turn at 1.8 degrees a frame takes 100 frames, so 150 are enough to finish it.
    // Comparing neighbouring frames catches a single snap that a check of the total turn would
    // miss.
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        const Quaternion now = agent.GetTransform().Rotation();
        ASSERT_LE(Quaternion::Angle(before, now), 90.0f * 0.02f + 0.01f) << frame;
        before = now;
    }
    // A dot product of 0.99 allows about 8 degrees between the agent's forward and the direction
    // of travel.
    EXPECT_GT(Vector3::Dot(agent.GetTransform().Forward(), {0, 0, 1}), 0.99f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentLeavesItsTransformAloneAndGoesOnWhenEnabled) {
    Floor();
    NavMeshAgent& agent = Agent("Idle", {-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    Frames(10);
    // Disabled in mid-walk, with the destination still set. The later SetEnabled(true) must be
    // enough to go on, as SetDestination is not called again.
    agent.SetEnabled(false);
    const Vector3 held = agent.GetTransform().Position();
    const Quaternion heldRotation = agent.GetTransform().Rotation();
    EXPECT_GT(FlatDistance(held, {-5, 0, -5}), 0.01f) << "it had started moving";
    Frames(100);
    // Exact equality on purpose: a disabled agent may not write even a tiny correction to its
    // transform.
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_EQ(agent.GetTransform().Rotation(), heldRotation);
    agent.SetEnabled(true);
    Frames(400);
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {5, 0, 5}), 0.1f);
}

TEST_F(NavMeshAgentTest, IsStoppedBrakesToAHaltAndClearingItResumesThePath) {
    Floor();
    NavMeshAgent& agent = Agent("Stopper", {-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Frames(30);
    // Asserted so that the halt below means something; an agent that had not got going would pass
    // it without braking.
    ASSERT_GT(agent.Velocity().magnitude(), 1.0f);
    agent.isStopped = true;
    Frames(60);  // speed 3.5 at acceleration 8 needs under half a second
    const Vector3 halted = agent.GetTransform().Position();
    EXPECT_LT(agent.Velocity().magnitude(), 1e-3f);
    Frames(30);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), halted), 1e-3f);
    // By the speed and acceleration above it covers only about 2 m before it halts, so it should
    // stand near x = -6, far from the goal at 8. This rules out that it stopped because it had
    // arrived.
    EXPECT_LT(halted.x, 8.0f - 1.0f) << "stopped short of the destination";
    // Stopping keeps the path, which is why clearing the flag is enough to walk on without a new
    // destination.
    EXPECT_TRUE(agent.HasPath());
    agent.isStopped = false;
    Frames(400);
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, WarpMovesTheAgentOntoTheMeshAtOnceAndRefusesPointsOffIt) {
    Floor();
    NavMeshAgent& agent = Agent("Jumper", {-5, 0, -5});
    Frames(1);
    // The point is 0.3 m above the floor, within what Warp accepts; the agent lands on the mesh
    // below it with x and z unchanged.
    ASSERT_TRUE(agent.Warp({6, 0.3f, 4}));
    Vector3 p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 6.0f, 1e-3f);
    EXPECT_NEAR(p.z, 4.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 0.2f) << "placed on the mesh, not in the air";
    Frames(5);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {6, 0, 4}), 1e-3f) << "no path: it stays where warped";

    // A refused warp returns false and leaves the agent where the last one put it, instead of
    // moving it to the nearest edge.
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {6, 0, 4}), 1e-3f);

    // A path set before the warp goes on from the new place.
    ASSERT_TRUE(agent.SetDestination({-6, 0, 4}));
    Frames(10);
    // Warps 10 m away from the goal while walking. The destination must survive, so the 400 frames
    // that follow, 8 s, have to cover the whole 10 m.
    ASSERT_TRUE(agent.Warp({-6, 0, -6}));
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {-6, 0, -6}), 1e-3f);
    Frames(400);
    EXPECT_LE(FlatDistance(agent.GetTransform().Position(), {-6, 0, 4}), 0.1f);
}

TEST_F(NavMeshAgentTest, ReportsVelocityAndRemainingDistanceAlongItsPath) {
    Floor();
    NavMeshAgent& agent = Agent("Runner", {-8, 0, 0});
    agent.speed = 2.0f;
    // Without a path the remaining distance reads as exactly 0, so callers need HasPath to tell
    // this from having arrived.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Frames(100);  // at full speed by now
    EXPECT_NEAR(agent.Velocity().magnitude(), 2.0f, 0.05f);
    EXPECT_GT(agent.Velocity().x, 1.9f);
    // The path is a straight line along x, so what remains is the goal's x less the agent's. After
    // 2 s at speed 2 it is near x = -4.25 with about 12.25 m to go.
    EXPECT_NEAR(agent.RemainingDistance(), 8.0f - agent.GetTransform().Position().x, 0.05f);
}

TEST_F(NavMeshAgentTest, WithoutAWalkableColliderAgentsStayPutAndSaySoOnce) {
    // Created before the first call that can fail, so the count below covers SetDestination, Warp
    // and the 20 frames together.
    CapturingSink log;
    SceneObject& ground = SceneObject::Create("NotWalkable");
    ground.AddComponent<BoxCollider>().size = {20, 1, 20};  // a collider, but nothing marks it walkable
    NavMeshAgent& agent = Agent("Lost", {1, 0, 1});
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent.Warp({2, 0, 2}));
    Frames(20);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(1, 0, 1));
    EXPECT_FALSE(nav.HasMesh());
    // Two refused calls and 20 frames without a mesh add up to one message; an agent that logged
    // on each attempt would flood the log.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "NavMeshAgent 'Lost': the scene has no navigation mesh (no enabled NavMeshSurface with a static "
              "collider); the agent stays put");
}

TEST_F(NavMeshAgentTest, AgentsOnlyWalkTheAreasOfTheirMask) {
    Floor({20, 1, 20}, 3);
    NavMeshAgent& blocked = Agent("Blocked", {0, 0, 0});
    // A mask has one bit per area: bit 0 does not cover the floor's area 3, while the other
    // agent's bit 3 does.
    blocked.areaMask = 1u << 0;
    NavMeshAgent& allowed = Agent("Allowed", {2, 0, 2});
    allowed.areaMask = 1u << 3;
    CapturingSink log;
    EXPECT_FALSE(blocked.SetDestination({5, 0, 5}));
    EXPECT_TRUE(allowed.SetDestination({5, 0, 5}));
    Frames(300);
    EXPECT_EQ(blocked.GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_LE(FlatDistance(allowed.GetTransform().Position(), {5, 0, 5}), 0.1f);
    // One error naming the blocked agent also shows that the allowed one logged none.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Blocked'"), std::string::npos);
}

// A box that is in no navigation mesh (neither walkable nor carving) across the path of an agent that walks
// through its character controller: the controller runs into it and reports it, and the agent stays behind it.
TEST_F(NavMeshAgentTest, AnAgentWithACharacterControllerIsHeldBackByWhatItBumpsInto) {
    Floor();
    SceneObject& box = SceneObject::Create("Crate");
    box.GetTransform().SetPosition({0, 1, 0});
    box.AddComponent<BoxCollider>().size = {6, 2, 1};

    // Sits on the walker's own object, where the controller reports its hits, and keeps the names
    // so that the crate can be looked for among them; the floor may be there too.
    struct HitRecorder final : Component {
        std::vector<std::string> hits;
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            hits.push_back(hit.collider->GetName());
        }
    };
    NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
    SceneObject& walker = agent.GetSceneObject();
    auto& controller = walker.AddComponent<CharacterController>();
    // Lifts the capsule so that the object's origin is at its feet, which is where the agent keeps
    // it on the mesh.
    controller.center = {0, 1, 0};
    controller.radius = 0.3f;
    auto& recorder = walker.AddComponent<HitRecorder>();
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    Frames(300);

    const Vector3 p = walker.GetTransform().Position();
    // The crate's near face is at z = -0.5, so a capsule of radius 0.3 touching it has its centre
    // near -0.8. The two bounds leave some room on either side.
    EXPECT_LT(p.z, -0.5f) << "stopped in front of the crate";
    EXPECT_GT(p.z, -1.2f) << "walked up to it";
    EXPECT_NEAR(p.y, 0.0f, 0.2f) << "kept on the floor";
    EXPECT_NE(std::find(recorder.hits.begin(), recorder.hits.end(), "Crate"), recorder.hits.end());
    EXPECT_LT(agent.Velocity().magnitude(), 0.5f) << "the crowd follows the controller instead of running ahead";

    // Without the crate, the same agent walks through where it stood.
    world.DestroyImmediate(&box);
    // No new destination is given: the path has to outlast being held back, and the agent resumes
    // once the way is free.
    Frames(300);
    EXPECT_LE(FlatDistance(walker.GetTransform().Position(), {0, 0, 5}), 0.1f);
}

}  // namespace navtest
