// The navigation mover and its strategies on a real baked floor.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/movement/NavMoverTestSupport.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMeleeProjectileAttack.h"

namespace {

using engine::Vector3;
using gametest::MovedTarget;
using gametest::Walker;

class NavMeshAgentMoverTest : public gametest::NavMoverTest {
protected:
    // Height is dropped from both points, so a unit standing above or below the compared point
    // still counts as there: {3, 1.5, 2} and {3, 0, 2} are 0 apart.
    static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    // BuildWalker stores the addresses of the target and the strategy, so both live in the fixture
    // and outlast the walkers a test keeps in locals.
    MovedTarget target;
    game::UnitMeleeMovement melee;
};

TEST_F(NavMeshAgentMoverTest, PlacesTheUnitOnTheMeshAtItsFirstFrame) {
    target.position = {3, 0, -6};
    Walker w = BuildWalker("Walker", {3, 1.5f, 2}, target, melee);
    w.parts.root->SetActive(true);

    // One frame has to be enough: it warps the unit down to the floor, sets agentWarped and
    // enables the agent that BuildWalker left disabled.
    Step();

    EXPECT_TRUE(w.mover->agentWarped);
    EXPECT_TRUE(w.agent->IsEnabled());
    EXPECT_NEAR(w.Position().y, 0.0f, 0.2f) << "1.5 m above the floor is within reach of the mesh";
    EXPECT_LT(Flat(w.Position(), {3, 0, 2}), 0.1f);
    Step();
    EXPECT_TRUE(w.agent->IsOnNavMesh()) << "the enabled agent joined the crowd where it was put";
}

TEST_F(NavMeshAgentMoverTest, KeepsTryingToPlaceItselfWhileNoMeshPointIsWithinThreeUnits) {
    target.position = {0, 0, 0};
    // The floor is 20 m wide around the origin and so ends at z = 10; z = 14 is outside the reach
    // of three units.
    Walker w = BuildWalker("Walker", {0, 0, 14}, target, melee);
    w.parts.root->SetActive(true);

    Step(30);
    EXPECT_FALSE(w.mover->agentWarped) << "the floor ends 4 m away";
    EXPECT_FALSE(w.agent->HasPath()) << "an unplaced unit gets no destination";
    // Compared exactly, because a unit that could not be placed must not be moved at all, not even
    // toward the floor.
    EXPECT_EQ(w.Position().z, 14.0f);

    // Now 1.5 m from the floor's edge and within reach. The unit is moved by hand because an
    // unplaced mover does not walk there itself.
    w.parts.root->GetTransform().SetPosition({0, 0, 11.5f});
    Step();
    EXPECT_TRUE(w.mover->agentWarped) << "the next frame tries again";
    // Below 10 means it was put on the floor itself, not merely marked as placed.
    EXPECT_LT(w.Position().z, 10.0f);
}

TEST_F(NavMeshAgentMoverTest, FollowsTheTargetWithADestinationUpdateAtMostEveryStep) {
    target.position = {-4, 0, 6};
    Walker w = BuildWalker("Walker", {0, 0, -6}, target, melee);
    w.parts.root->SetActive(true);

    std::vector<float> updates;  // game time of each new destination
    Vector3 last = w.agent->Destination();
    for (int frame = 0; frame < 150; ++frame) {
        // Moved before the step so that the mover sees the new position in the same frame. Over
        // 150 frames the target goes 7.5 m, from x = -4 to 3.5, and stays on the floor.
        target.position.x += 0.05f;  // walks sideways, so every update is a new destination
        Step();
        // HasPath keeps out the frames before the first destination; after that only a changed
        // destination counts as an update.
        if (w.agent->HasPath() && w.agent->Destination() != last) {
            last = w.agent->Destination();
            updates.push_back(engine::Time::time());
        }
    }

    ASSERT_GE(updates.size(), 2u);
    for (std::size_t i = 1; i < updates.size(); ++i) {
        // The interval is 0.3 s, about 18 frames. The lower bound forgives float rounding only;
        // the upper one allows two extra frames, since an update can only fall on a frame.
        const float gap = updates[i] - updates[i - 1];
        EXPECT_GE(gap, 0.3f - 1e-4f) << "update " << i;
        EXPECT_LE(gap, 0.3f + 2.0f / 60.0f) << "update " << i << ": the destination follows as soon as allowed";
    }
    // The start is about 12.6 m from the target, and the target's own walk alone would leave about
    // 12.5 m, so a distance under 8 m can only come from the unit walking.
    EXPECT_LT(w.mover->DistanceToTarget(), 12.0f - 4.0f) << "it walked toward the target";
}

TEST_F(NavMeshAgentMoverTest, StopsAtTheAttackDistanceAndAnnouncesItEveryFrameInRange) {
    target.position = {0, 0, 3};
    Walker w = BuildWalker("Walker", {0, 0, -6}, target, melee);
    bool announced = false;
    w.mover->OnNearDistanceReached.Subscribe([&] { announced = true; });
    w.parts.root->SetActive(true);

    int framesInRange = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // Cleared before each step, so the flag tells whether the event was raised in this very
        // frame and not in some earlier one.
        announced = false;
        Step();
        // Measured after the step and held against the signal raised during it: the event must
        // come in each frame within attackDistance and in none outside it.
        const bool inRange = w.mover->DistanceToTarget() <= melee.attackDistance;
        ASSERT_EQ(announced, inRange) << "frame " << frame << " at " << w.mover->DistanceToTarget() << " m";
        if (inRange) {
            ++framesInRange;
            EXPECT_TRUE(w.agent->isStopped);
        }
    }
    // Without this the loop would also pass for a unit that never arrived, since both sides of its
    // comparison would stay false.
    EXPECT_GT(framesInRange, 0);
    EXPECT_GT(w.mover->DistanceToTarget(), 1.0f) << "it braked near the attack distance, not at the target";
}

TEST_F(NavMeshAgentMoverTest, DeathResetsTheMoverForGoodEvenWhenMovementIsAllowedAgain) {
    target.position = {0, 0, 8};
    Walker w = BuildWalker("Walker", {0, 0, -6}, target, melee);
    w.parts.root->SetActive(true);
    Step(60);
    // The unit must be moving when it dies, otherwise the checks on braking below would prove
    // nothing.
    ASSERT_GT(w.mover->Direction().magnitude(), 1.0f) << "walking";

    // Equal to the walker's default health of 50, so one hit kills. No step follows before the
    // checks: the reset has to happen within the ApplyDamage call.
    w.parts.damageable->ApplyDamage(*w.parts.unit, 50);
    const Vector3 diedAt = w.Position();
    EXPECT_FALSE(w.mover->agentWarped);
    EXPECT_EQ(w.mover->Direction(), Vector3::zero());
    EXPECT_EQ(w.agent->Destination(), diedAt) << "told to stay where it fell";

    w.mover->allowMovement = true;  // as a strike routine that was under way would at its end
    // The target is straight ahead at z = 8, so any further walking shows up as a shrinking
    // distance. One metre of slack covers the braking; three seconds at 3.5 m/s would use up far
    // more.
    const float distanceAtDeath = w.mover->DistanceToTarget();
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        ASSERT_EQ(w.agent->Destination(), diedAt) << "frame " << frame << ": a dead unit gets no new destination";
        ASSERT_GE(w.mover->DistanceToTarget(), distanceAtDeath - 1.0f) << "frame " << frame << ": only the braking";
    }
    EXPECT_LT(Flat(w.Position(), diedAt), 0.3f) << "it comes to rest where it fell";
}

TEST_F(NavMeshAgentMoverTest, DisablingResetsItAndItStaysStoppedUntilDamageAllowsMovement) {
    target.position = {0, 0, 8};
    Walker w = BuildWalker("Walker", {0, 0, -6}, target, melee);
    w.parts.root->SetActive(true);
    Step(30);

    w.mover->SetEnabled(false);
    EXPECT_FALSE(w.mover->allowMovement);
    // Enabling the component again does not give movement back: allowMovement was cleared by the
    // disabling and has to be set by something else.
    w.mover->SetEnabled(true);
    // A second and a half to brake to a full stop, because the position is compared exactly from
    // here on.
    Step(90);
    EXPECT_TRUE(w.agent->isStopped);
    const Vector3 held = w.Position();
    Step(60);
    EXPECT_EQ(w.Position(), held) << "held while movement is not allowed";

    // One point out of 50 leaves the unit alive, and it is the damage that sets allowMovement
    // again. A deadly hit would reset the mover instead.
    w.parts.damageable->ApplyDamage(*w.parts.unit, 1);
    EXPECT_TRUE(w.mover->allowMovement);
    Step(60);
    EXPECT_FALSE(w.agent->isStopped);
    EXPECT_GT(Flat(w.Position(), held), 1.0f) << "walking again";
}

TEST_F(NavMeshAgentMoverTest, TheProjectileStrategyAnnouncesItsDistanceOncePerFrameAndTheAttackAnswersWithBothEvents) {
    game::UnitProjectileMovement projectile;  // 7 m
    // 5 m apart, inside the strategy's 7 m from the first frame on, so the signal is due in each
    // frame of the loop.
    target.position = {0, 0, 4};
    Walker w = BuildWalker<game::UnitMeleeProjectileAttack>("Shooter", {0, 0, -1}, target, projectile);
    // The cast holds only because BuildWalker was given this attack type as its template argument.
    auto& attack = static_cast<game::UnitMeleeProjectileAttack&>(*w.parts.attack);
    attack.attackType = game::AttackType::Projectile;
    int half = 0, started = 0, performed = 0;
    w.mover->OnHalfDistanceReached.Subscribe([&] { ++half; });
    attack.OnProjectileAttackStarted.Subscribe([&] { ++started; });
    attack.OnProjectileAttackPerformed.Subscribe([&] { ++performed; });
    w.parts.root->SetActive(true);

    for (int frame = 0; frame < 30; ++frame) {
        // Reset per frame, so that a frame with two signals cannot make up for a frame with none.
        half = started = performed = 0;
        Step();
        EXPECT_EQ(half, 1) << "frame " << frame;
        EXPECT_EQ(started, 1) << "frame " << frame;
        EXPECT_EQ(performed, 1) << "frame " << frame;
    }
    EXPECT_TRUE(w.mover->allowMovement) << "the projectile signal does not hold the mover";
}

TEST_F(NavMeshAgentMoverTest, AMoverWithoutItsStrategyIsReportedAtInstallationAndLeavesTheOtherSystemsRunning) {
    engine::CapturingSink log;
    target.position = {0, 0, 8};
    Walker broken = BuildWalker("Broken", {3, 0, -6}, target, melee);
    // Cleared before SetActive, since the unit installs on activation and that is when the missing
    // strategy is reported.
    broken.mover->unitMovableState = nullptr;
    Walker walker = BuildWalker("Walker", {0, 0, -6}, target, melee);
    // The broken unit is activated first, so the healthy walker's systems come after it and would
    // be the ones to suffer if its failure stopped the frame.
    broken.parts.root->SetActive(true);
    walker.parts.root->SetActive(true);

    Step(60);

    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors()[0],
              "the navigation mover of the unit \"Broken\" has no unitMovableState (in EnemyUnit on Broken)");
    EXPECT_GT(Flat(walker.Position(), {0, 0, -6}), 1.0f) << "the systems after it still run";
}

TEST_F(NavMeshAgentMoverTest, ThePlayerTargetIsThePlayersRootOrTheOriginWithoutAPlayer) {
    // Created before there is a player and asked again afterwards: the same object must find a
    // player who appears later. The height of the root, y = 1, is part of the answer.
    game::PlayerTarget playerTarget;
    EXPECT_EQ(playerTarget.GetTargetPosition(), Vector3::zero());

    gametest::UnitParts player = gametest::BuildUnit<game::PlayerUnit>("Player", 100);
    player.root->GetTransform().SetPosition({2, 1, 5});
    player.root->SetActive(true);
    EXPECT_EQ(playerTarget.GetTargetPosition(), (Vector3{2, 1, 5}));
}

}  // namespace
