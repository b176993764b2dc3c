/*
 * Checks the life of a unit from its spawn announcement through death to its removal or reuse,
 * with damage dealt by one shared killer unit. Each test builds an inactive unit, adds what it
 * needs, and activates it, which installs it; then it applies damage and steps the world at 60
 * frames a second up to and past each expected delay. Spawn events are collected in order in the
 * shared calls list. The pool is static state shared between tests, so it is reset on both sides
 * of each one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/pools/TarnPool.h"
#include "game/units/RigidbodiesContainer.h"
#include "game/units/UnitDefaultDeath.h"
#include "game/units/UnitHealOnKillPerformed.h"
#include "game/units/UnitRagDollDeath.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using game::EnemyUnit;
using gametest::BuildUnit;
using gametest::UnitParts;

class UnitLifeTest : public gametest::UnitWorldTest {
protected:
    // The base goes first because it makes the world that the killer is built in. The killer is
    // activated here, so each test can credit damage to an installed unit.
    void SetUp() override {
        UnitWorldTest::SetUp();
        game::TarnPool::Reset();
        killer = BuildUnit<EnemyUnit>("killer", 100);
        killer.root->SetActive(true);
    }
    void TearDown() override {
        // The pool is emptied while the world still exists, before the base takes it down.
        game::TarnPool::Reset();
        UnitWorldTest::TearDown();
    }
    // Adding 0.5 rounds to the nearest frame. A product such as 0.9 * 60 may land just under 54 in
    // floating point, and plain truncation would then lose a frame.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Call this before the unit is activated, or an announcement made at start could be missed.
    // The order of entries in calls is the order in which the events were raised.
    void RecordSpawns(const UnitParts& u) {
        u.respawn->OnAnySpawn.Subscribe([this] { calls.push_back("any"); });
        u.respawn->OnUnitAlreadySpawned.Subscribe([this] { calls.push_back("already"); });
        u.respawn->OnUnitSpawned.Subscribe([this] { calls.push_back("spawned"); });
        u.respawn->OnUnitRespawned.Subscribe([this] { calls.push_back("respawned"); });
    }

    UnitParts killer;
};

TEST_F(UnitLifeTest, APlacedLiveUnitAnnouncesItselfAtStartOnly) {
    struct Case {
        int health;
        bool placed, fromFactory;
        gametest::Calls expected;
    };
    // Each later row changes one condition of the first: no health, not placed, or already spawned
    // by a factory. Any one of them is enough to silence the announcement.
    const Case cases[] = {
        {10, true, false, {"any", "already"}},
        {0, true, false, {}},
        {10, false, false, {}},
        {10, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + (c.placed ? " placed" : " pooled") + (c.fromFactory ? " factory" : ""));
        calls.clear();
        // The loop does not remove the units of earlier cases, and their handlers still write to
        // calls. An old unit that announced itself again would therefore fail a later case.
        UnitParts u = BuildUnit<EnemyUnit>("u", c.health, 1, 1.0f, c.placed);
        u.respawn->alreadySpawnedByFactory = c.fromFactory;
        RecordSpawns(u);
        u.root->SetActive(true);
        Step(2);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(UnitLifeTest, ASpawnAnnouncementRefillsHealthAsSpawnOrRespawn) {
    for (const bool fromFactory : {false, true}) {
        calls.clear();
        UnitParts u = BuildUnit<EnemyUnit>("u", 40, 1, 1.0f, false);
        u.respawn->alreadySpawnedByFactory = fromFactory;
        RecordSpawns(u);
        // No Step follows the activation, so the calls recorded below come from DecideSpawnMethod
        // and not from the unit's start.
        u.root->SetActive(true);
        // Health drops from 40 to 5, so the 40 expected below can only come from a refill.
        u.health->SetHealth(5);
        u.respawn->DecideSpawnMethod();
        EXPECT_EQ(u.health->Health(), 40);
        EXPECT_EQ(calls, (gametest::Calls{"any", fromFactory ? "respawned" : "spawned"}));
    }
}

TEST_F(UnitLifeTest, DefaultDeathRunsOnceFreezesTheAnimatorThenDestroysAPlacedUnit) {
    UnitParts u = BuildUnit<EnemyUnit, game::UnitDefaultDeath>("placed", 10);
    u.root->SetActive(true);
    // A Ref turns false once its object is destroyed, so it can be tested after the raw pointer
    // has become unusable.
    const engine::Ref<SceneObject> root(u.root);

    u.damageable->ApplyDamage(*killer.unit, 50);  // ordinary and high-damage death in one hit
    ASSERT_TRUE(static_cast<game::UnitDefaultDeath*>(u.death)->InDeath());
    // The checks bracket both delays: the animator is on at 0.9 s and off at 1.1 s, and the object
    // exists at 2.9 s and is gone at 3.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(u.engineAnimator->IsEnabled());
    Seconds(0.2f);
    EXPECT_FALSE(u.engineAnimator->IsEnabled());
    Seconds(1.8f);
    EXPECT_TRUE(root);
    Seconds(0.2f);
    EXPECT_FALSE(root) << "placed in the level: destroyed once, after both delays";
}

TEST_F(UnitLifeTest, DefaultDeathReturnsAFactoryUnitToThePoolAndItComesBackAlive) {
    UnitParts prototype = BuildUnit<EnemyUnit, game::UnitDefaultDeath>("grunt", 10, 1, 1.0f, false);
    // Set on the prototype so that the pooled copy carries it too; the copy then goes back to the
    // pool at death, where a placed unit is destroyed.
    prototype.respawn->alreadySpawnedByFactory = true;
    SceneObject& copy = game::TarnPool::Spawn(*prototype.root, engine::Vector3::zero());
    auto& unit = *copy.GetComponent<EnemyUnit>();
    auto& death = *copy.GetComponent<game::UnitDefaultDeath>();
    ASSERT_TRUE(unit.IsInstalled());

    unit.unitDamageable->ApplyDamage(*killer.unit, 10);
    Seconds(3.1f);
    // Back in the pool means still alive but inactive, with the death state cleared. If InDeath
    // stayed set, the second death could not run.
    EXPECT_TRUE(copy.IsAlive());
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_FALSE(death.InDeath());

    SceneObject& again = game::TarnPool::Spawn(*prototype.root, engine::Vector3::zero());
    ASSERT_EQ(&again, &copy);
    // The test calls this itself after Spawn; it refills the health from 0 to 10.
    unit.unitRespawn->DecideSpawnMethod();
    EXPECT_EQ(unit.unitHealth->Health(), 10);
    int kills = 0;
    // Subscribed after the first death, so the count of 1 belongs to the second kill alone.
    killer.attack->OnKillPerformed.Subscribe([&] { ++kills; });
    unit.unitDamageable->ApplyDamage(*killer.unit, 10);
    EXPECT_EQ(kills, 1) << "a respawned unit can be killed again";
}

TEST_F(UnitLifeTest, RagdollDeathDropsTheBonesPushesThemAndRemovesTheUnitLater) {
    UnitParts u = BuildUnit<EnemyUnit, game::UnitRagDollDeath>("ragdoll", 10);
    SceneObject& bone = SceneObject::Create("bone", u.model);
    bone.AddComponent<engine::SphereCollider>();
    auto& body = bone.AddComponent<engine::Rigidbody>();
    auto& agent = u.root->AddComponent<engine::NavMeshAgent>();
    auto& bones = u.root->AddComponent<game::RigidbodiesContainer>();
    bones.isKinematic = true;
    bones.rigidbodies = {&body};
    game::VectorUpDirection up;
    auto& death = *static_cast<game::UnitRagDollDeath*>(u.death);
    death.rigidbodiesContainer = &bones;
    death.forceDirection = &up;
    death.forcePower = 2.0f;
    death.forceMode = engine::ForceMode::VelocityChange;
    // Activation comes after all the wiring, because the unit installs at this point and the body
    // must be put into its resting kinematic state.
    u.root->SetActive(true);
    const engine::Ref<SceneObject> root(u.root);
    ASSERT_TRUE(body.isKinematic) << "the ragdoll rests kinematic until death";
    ASSERT_FALSE(body.useGravity);

    u.damageable->ApplyDamage(*killer.unit, 10);  // lethal and high-damage: pushed twice
    EXPECT_FALSE(u.engineAnimator->IsEnabled());
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(body.useGravity);
    // Two pushes of forcePower 2 as velocity changes give 2 + 2 = 4 upwards. No Step has run since
    // the hit, so gravity has not yet reduced it.
    EXPECT_NEAR(body.Velocity().y, 4.0f, 1e-3f);
    EXPECT_FALSE(agent.IsEnabled()) << "a ragdoll walks no more";

    Seconds(2.9f);
    EXPECT_TRUE(root);
    Seconds(0.2f);
    EXPECT_FALSE(root);
}

TEST_F(UnitLifeTest, HealOnKillHealsPerKillOnlyWhileEnabled) {
    // Starting at 50 of 100 leaves room for healing to show.
    killer.health->SetHealth(50);
    SceneObject& healer = SceneObject::Create("healer", killer.root);
    // The healer stays inactive until both references are set, so that it is enabled with them in
    // place.
    healer.SetActive(false);
    auto& heal = healer.AddComponent<game::UnitHealOnKillPerformed>();
    heal.unitAttack = killer.attack;
    heal.unitHealth = killer.health;
    healer.SetActive(true);

    UnitParts first = BuildUnit<EnemyUnit>("first", 5);
    first.root->SetActive(true);
    first.damageable->ApplyDamage(*killer.unit, 5);
    // One kill heals 10 with the component's default setting: 50 becomes 60.
    EXPECT_EQ(killer.health->Health(), 60);

    // Only the component is disabled, not its object; the next kill must leave the health at 60.
    heal.SetEnabled(false);
    UnitParts second = BuildUnit<EnemyUnit>("second", 5);
    second.root->SetActive(true);
    second.damageable->ApplyDamage(*killer.unit, 5);
    EXPECT_EQ(killer.health->Health(), 60);
}

}  // namespace
