// The melee strike of UnitMeleeProjectileAttack, answering the navigation mover on a real baked floor.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/movement/NavMoverTestSupport.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMeleeProjectileAttack.h"

namespace {

using engine::Vector3;
using gametest::UnitParts;
using gametest::Walker;

// Layer shared by both sides of a strike: Player puts its root on it and Brute's search mask holds
// only its bit.
constexpr int kTargetLayer = 9;
constexpr int kStrikeDamage = 7;
// Length of one step in seconds; tolerances are given in frames because a wait can only end on a
// frame boundary.
constexpr float kFrame = 1.0f / 60.0f;

// Builds a brute and a player near each other and logs the game time of strike starts, landed
// strikes and damage taken. Both helpers return inactive or fully set up parts as noted on them,
// and the brute stays inactive so a test can change its settings before activating it.
class MeleeStrikeTest : public gametest::NavMoverTest {
protected:
    // A brute at the origin that strikes for 7 with a sphere of 1.5 m at its root raised 1 m, wind-up 0.5 s,
    // recovery 0.3 s; it follows the player and strikes within 2 m.
    Walker Brute(Vector3 position = Vector3::zero()) {
        Walker w =
            BuildWalker<game::UnitMeleeProjectileAttack>("Brute", position, playerTarget, melee, 50, kStrikeDamage);
        // The cast matches the attack kind given to BuildWalker. Tests use `attack` to alter
        // settings, which is only possible once Brute has run.
        attack = static_cast<game::UnitMeleeProjectileAttack*>(w.parts.attack);
        attack->attackType = game::AttackType::Melee;
        game::OverlapSettings& overlap = attack->unitAttackSettings.overlap;
        // The search takes a bit mask, not a layer number: layer 9 becomes 1 << 9 = 512.
        overlap.searchLayer = 1u << kTargetLayer;
        overlap.overlapType = game::OverlapType::Sphere;
        overlap.sphereRadius = 1.5f;
        overlap.positionOffset = {0, 1, 0};
        // Wind-up first, then recovery, so a full cycle takes 0.5 + 0.3 = 0.8 s.
        attack->unitAttackSettings.timings = {0.5f, 0.3f};
        attack->OnMeleeAttackStarted.Subscribe([this] { starts.push_back(engine::Time::time()); });
        attack->OnMeleeAttackPerformed.Subscribe([this] { strikes.push_back(engine::Time::time()); });
        return w;
    }
    // The player standing at `position` (its root 1 m above the floor) with `colliders` spheres on its root.
    UnitParts Player(Vector3 position, int colliders = 1) {
        UnitParts p = gametest::BuildUnit<game::PlayerUnit>("Player", 100);
        p.root->SetLayer(kTargetLayer);
        p.root->GetTransform().SetPosition(position);
        for (int i = 0; i < colliders; ++i) {
            auto& sphere = p.root->AddComponent<engine::SphereCollider>();
            sphere.radius = 0.4f;
            // Stacks the spheres 0.4 m apart. The second centre is about 1.55 m from the strike's
            // centre, and its 0.4 m radius brings it well inside the 1.5 m reach.
            sphere.center = {0, 0.4f * static_cast<float>(i), 0};
        }
        p.root->SetActive(true);
        p.damageable->OnDamageApplied.Subscribe([this](int damage) { hits.push_back({engine::Time::time(), damage}); });
        return p;
    }

    struct Hit {
        float time;
        int damage;
    };
    game::PlayerTarget playerTarget;
    game::UnitMeleeMovement melee;  // 2 m
    // Null until Brute has been called.
    game::UnitMeleeProjectileAttack* attack = nullptr;
    std::vector<float> starts;   // game time of each OnMeleeAttackStarted
    std::vector<float> strikes;  // of each OnMeleeAttackPerformed
    std::vector<Hit> hits;
};

// The parameter is the number of colliders on the player's root.
class StrikePerCollider : public MeleeStrikeTest, public ::testing::WithParamInterface<int> {};

TEST_P(StrikePerCollider, StrikesOncePerWindUpAndRecoveryWhileTheTargetStaysInRangeHittingEachCollider) {
    const int colliders = GetParam();
    UnitParts player = Player({1.5f, 1, 0}, colliders);  // 1.8 m from the brute's root
    Walker brute = Brute();
    brute.parts.root->SetActive(true);

    // 180 frames are 3 s, room for at least three cycles of 0.8 s even with the frames lost at the
    // end of each wait.
    Step(180);

    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // Never shorter than wind-up plus recovery, and at most three frames longer: between 0.8 s
        // and 0.85 s.
        const float gap = starts[i] - starts[i - 1];
        EXPECT_GE(gap, 0.8f - 1e-4f) << "strike " << i;
        EXPECT_LE(gap, 0.8f + 3 * kFrame) << "strike " << i << ": each wait lasts to the frame that reaches it";
    }
    // The run may stop during a wind-up, which leaves one start without its strike.
    ASSERT_GE(strikes.size(), starts.size() - 1) << "every strike but one still winding up has landed";
    for (std::size_t k = 0; k < strikes.size(); ++k)
        EXPECT_NEAR(strikes[k] - starts[k], 0.5f, 2 * kFrame) << "strike " << k << " lands after the wind-up";
    ASSERT_EQ(hits.size(), strikes.size() * static_cast<std::size_t>(colliders))
        << "each strike applies the damage once per collider found";
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Hits come in groups of one per collider: with two colliders, hits 0 and 1 belong to
        // strike 0, hits 2 and 3 to strike 1. The times match exactly because both are read in the
        // same frame.
        EXPECT_EQ(hits[i].time, strikes[i / static_cast<std::size_t>(colliders)]) << "hit " << i;
        EXPECT_EQ(hits[i].damage, kStrikeDamage);
    }
    // Four strikes on two colliders would cost 8 x 7 = 56, so the player outlives the run and no
    // hit is lost to its death.
    EXPECT_EQ(player.health->Health(), 100 - static_cast<int>(hits.size()) * kStrikeDamage);
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoColliders, StrikePerCollider, ::testing::Values(1, 2));

TEST_F(MeleeStrikeTest, TheStrikeHoldsTheMoverAndDamageLetsTheNextStrikeStartBeforeTheFirstHasEnded) {
    Player({1.5f, 1, 0});
    Walker brute = Brute();
    brute.parts.root->SetActive(true);
    // One frame is enough to start a strike, as the player already stands within the 2 m attack
    // distance.
    Step();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(brute.mover->allowMovement) << "held for the strike";

    // Five frames are about 0.08 s, still deep in the 0.5 s wind-up, so the first routine is
    // pending when the damage arrives.
    Step(5);
    ASSERT_EQ(starts.size(), 1u);
    // The brute serves as its own attacker; 1 damage of its 50 health only triggers the reaction
    // that frees the mover.
    brute.parts.damageable->ApplyDamage(*brute.parts.unit, 1);
    EXPECT_TRUE(brute.mover->allowMovement);
    Step();

    ASSERT_EQ(starts.size(), 2u) << "the hit let the mover announce the distance again";
    // Five frames before the damage and one after it separate the two starts.
    EXPECT_NEAR(starts[1] - starts[0], 6 * kFrame, 1e-4f);
    // Long enough for both 30-frame wind-ups to finish; the second start does not cancel the first
    // routine.
    Step(60);
    ASSERT_GE(hits.size(), 2u) << "both routines strike";
    // Both routines wait the same wind-up, so their hits keep the six-frame offset of their
    // starts.
    EXPECT_NEAR(hits[1].time - hits[0].time, 6 * kFrame, 1e-4f);
}

TEST_F(MeleeStrikeTest, ARoutineWhoseUnitIsDestroyedDuringTheWindUpEndsQuietly) {
    engine::CapturingSink log;
    UnitParts player = Player({1.5f, 1, 0});
    Walker brute = Brute();
    brute.parts.root->SetActive(true);
    Step();
    ASSERT_EQ(starts.size(), 1u);

    // Destroyed one frame into the wind-up; the 60 frames that follow run well past the moment the
    // strike would have landed.
    world->Destroy(brute.parts.root);
    Step(60);

    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(player.health->Health(), 100);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MeleeStrikeTest, AColliderWithoutAUnitIsReportedAndTheUnitsInTheVolumeAreStillStruck) {
    engine::CapturingSink log;
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    crate.SetLayer(kTargetLayer);
    // 1 m from the strike's centre at (0, 1, 0), so the 1.5 m sphere finds the crate along with
    // the player.
    crate.GetTransform().SetPosition({-1, 1, 0});
    crate.AddComponent<engine::SphereCollider>().radius = 0.3f;
    Player({1.5f, 1, 0});
    Walker brute = Brute();
    brute.parts.root->SetActive(true);

    // The first strike lands after about 30 frames and a second could not before 1.3 s, or 78
    // frames, so one hit and one report are expected.
    Step(35);

    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "the melee strike of \"Brute\" found \"Crate\", which has no Unit on its own object: its "
                  "search layer must hold only units' root colliders"});
}

TEST_F(MeleeStrikeTest, ANegativeTimingIsReportedAndEndsTheStrike) {
    engine::CapturingSink log;
    Player({1.5f, 1, 0});
    Walker brute = Brute();
    // The recovery wait, which is read only after the strike has landed.
    attack->unitAttackSettings.timings.delayUntilAttackEnded = -1.0f;
    brute.parts.root->SetActive(true);

    // A full second would include another start at about 0.8 s if the routine had gone on past the
    // bad wait.
    Step(60);

    EXPECT_EQ(hits.size(), 1u) << "the strike itself lands";
    EXPECT_EQ(starts.size(), 1u) << "the routine ended at the bad wait and never let the mover go";
    EXPECT_FALSE(brute.mover->allowMovement);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "A routine failed: the attack timing delayUntilAttackEnded of \"Brute\" is -1, expected 0 or more");
}

// One search volume and whether it should reach the player. The size field that the chosen shape
// does not use is left at zero.
struct SearchCase {
    const char* name;
    game::OverlapType type;
    Vector3 boxSize;
    float sphereRadius;
    bool findsThePlayer;
};

class StrikeVolume : public MeleeStrikeTest, public ::testing::WithParamInterface<SearchCase> {};

// The player's sphere (0.4 m) is centred 1.5 m along +X from the brute, which is turned away from it: the volume
// stands on the world axes at the root, and a box reaches as far as boxSize on each side.
TEST_P(StrikeVolume, SearchesOnTheWorldAxesAtTheUnitsRoot) {
    const SearchCase& c = GetParam();
    Player({1.5f, 1, 0});
    Walker brute = Brute({0, 0, 0});
    attack->unitAttackSettings.overlap.overlapType = c.type;
    attack->unitAttackSettings.overlap.boxSize = c.boxSize;
    attack->unitAttackSettings.overlap.sphereRadius = c.sphereRadius;
    brute.parts.root->SetActive(true);
    // The turn tells the axes apart: a box of half-extent 1 turned by 45 degrees would reach about
    // 1.41 m along X and find the player, though the short box case expects a miss.
    brute.parts.root->GetTransform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    // Moves the model away from the root, so a search centred on the model would miss the player.
    brute.parts.model->GetTransform().SetLocalPosition({0, 0, -3});

    // Called directly, without stepping the world, so the count below comes from this one search
    // and not from a strike.
    attack->SearchForEnemies();

    EXPECT_EQ(attack->unitAttackSettings.overlap.size, c.findsThePlayer ? 1 : 0);
}

// The near edge of the player's sphere is 1.5 - 0.4 = 1.1 m away, so a reach of 1.2 finds it and
// 1.0 does not. Were boxSize a full width, 1.2 would reach only 0.6 m and the reaching box would
// fail.
INSTANTIATE_TEST_SUITE_P(
    Volumes, StrikeVolume,
    ::testing::Values(SearchCase{"SphereReaching", game::OverlapType::Sphere, {}, 1.2f, true},
                      SearchCase{"SphereShort", game::OverlapType::Sphere, {}, 1.0f, false},
                      SearchCase{"BoxHalfExtentsReaching", game::OverlapType::Box, {1.2f, 1, 1.2f}, 0, true},
                      SearchCase{"BoxHalfExtentsShort", game::OverlapType::Box, {1.0f, 1, 1.0f}, 0, false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
