/*
 * Checks how a unit is wired together when its root is activated, and the lookups that find units
 * afterwards. BuildUnit returns an inactive unit, so tests adjust slots and subscribe first and
 * let SetActive run the installation. One test records the order of setup; others cover health
 * below zero, an empty slot, kill credit, the current player and the tag component.
 */
#include <gtest/gtest.h>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/Refs.h"
#include "game/units/PlayerReference.h"
#include "game/units/UnitTag.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using game::EnemyUnit;
using game::PlayerUnit;
using gametest::BuildUnit;
using gametest::UnitParts;

class UnitCoreTest : public gametest::UnitWorldTest {};

// Records the order the installer reaches the slots in, through the hooks the kinds may override.
class RecordingAttack final : public game::UnitAttack {
public:
    // Reads the damage during setup, so the recorded text proves that the settings had been
    // applied by then.
    void OnSetup() override { calls->push_back("attack setup, damage " + std::to_string(Damage())); }
    // Must be assigned before the root is activated, since installation calls OnSetup and that
    // writes through it; the same holds for the movable below.
    gametest::Calls* calls = nullptr;
};
class RecordingMovable final : public game::UnitMovable {
public:
    // The cast to int makes a speed of 4.0 print as "4" instead of "4.000000".
    void OnSetup() override { calls->push_back("movable setup, speed " + std::to_string(static_cast<int>(Speed()))); }
    gametest::Calls* calls = nullptr;
};

TEST_F(UnitCoreTest, InstallCopiesTheSlotsAppliesTheSettingsThenSetsUpEachComponent) {
    // The numbers are health, damage and speed, and come back in the three recorded entries.
    UnitParts p = BuildUnit<EnemyUnit, game::UnitDeathEmpty, game::UnitDamageable, RecordingAttack, RecordingMovable>(
        "grunt", 30, 7, 4.0f);
    static_cast<RecordingAttack*>(p.attack)->calls = &calls;
    static_cast<RecordingMovable*>(p.movable)->calls = &calls;
    p.health->OnHealthChanged.Subscribe([this](int h) { calls.push_back("health " + std::to_string(h)); });

    p.root->SetActive(true);

    // Parameters land before any component's setup; the attack is set up before the movable.
    EXPECT_EQ(calls, (gametest::Calls{"health 30", "attack setup, damage 7", "movable setup, speed 4"}));
    EXPECT_TRUE(p.unit->IsInstalled());
    EXPECT_EQ(p.unit->unitHealth.Get(), p.health);
    EXPECT_EQ(p.unit->unitMovable.Get(), p.movable);
    EXPECT_EQ(p.unit->cachedTransform.Get(), &p.root->GetTransform());
    EXPECT_EQ(p.unit->modelTransform.Get(), &p.model->GetTransform());
    EXPECT_EQ(p.health->MaxHealth(), 30);
    // Installation also links the other way: the components point back at the unit that owns them.
    for (game::Unit* back : {p.health->GetUnit(), p.damageable->GetUnit(), p.attack->GetUnit(), p.death->GetUnit(),
                             p.animator->GetUnit(), p.respawn->GetUnit(), p.movable->GetUnit()})
        EXPECT_EQ(back, p.unit);

    calls.clear();
    // A second installation is a no-op: no setup hook runs again and health is not rewritten.
    p.unit->InstallUnit();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UnitCoreTest, NegativeHealthMeansZeroWithoutADeathAndNoDamageIsTaken) {
    UnitParts victim = BuildUnit<EnemyUnit>("victim", -5);
    UnitParts attacker = BuildUnit<EnemyUnit>("attacker", 10);
    int deaths = 0, damageEvents = 0;
    // Subscribed before activation, so a death raised while the starting health is written would
    // be counted.
    victim.death->OnDeath.Subscribe([&] { ++deaths; });
    victim.damageable->OnDamageApplied.Subscribe([&](int) { ++damageEvents; });
    victim.root->SetActive(true);
    attacker.root->SetActive(true);

    EXPECT_EQ(victim.health->MaxHealth(), 0);
    EXPECT_EQ(victim.health->Health(), 0);
    // Zero health from installation does not count as dying, so the unit is alive with nothing
    // left to lose.
    EXPECT_TRUE(victim.death->IsAlive());
    // The hit is refused although the unit counts as alive: neither a death nor an applied damage
    // event follows.
    victim.damageable->ApplyDamage(*attacker.unit, 3);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(damageEvents, 0);
}

TEST_F(UnitCoreTest, AMissingSlotFailsNamingItAndLeavesTheUnitUnwired) {
    UnitParts p = BuildUnit<EnemyUnit>("broken", 10);
    // Emptied before activation, which is when the installer reads the slots.
    p.setup->unitRespawn.Reset();
    engine::CapturingSink log;
    p.root->SetActive(true);
    // The failure does not escape SetActive; it arrives as a single logged error naming the slot
    // and the object.
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no unitRespawn"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"broken\""), std::string::npos) << errors[0];
    EXPECT_FALSE(p.unit->IsInstalled());
    // The other slots were valid, yet none of this wiring was done: the unit has no health
    // reference and the health has no owner.
    EXPECT_FALSE(p.unit->unitHealth);
    EXPECT_EQ(p.health->GetUnit(), nullptr);
}

TEST_F(UnitCoreTest, ANoAttackUnitIsStillCreditedWithItsKills) {
    UnitParts killer = BuildUnit<EnemyUnit>("killer", 10);
    UnitParts victim = BuildUnit<EnemyUnit>("victim", 5);
    killer.root->SetActive(true);
    victim.root->SetActive(true);
    int kills = 0;
    killer.attack->OnKillPerformed.Subscribe([&] { ++kills; });
    // Exactly lethal: 5 damage on 5 health, so the attacker's own attack component must report one
    // kill.
    victim.damageable->ApplyDamage(*killer.unit, 5);
    EXPECT_EQ(kills, 1);
}

TEST_F(UnitCoreTest, PlayerReferenceFollowsTheLevelsPlayerAndFailsWithoutOne) {
    // Without a player in the world the lookup throws instead of returning null.
    EXPECT_THROW(game::PlayerReference::PlayerUnit(), engine::NullReferenceError);

    UnitParts first = BuildUnit<PlayerUnit>("first player", 10);
    first.root->SetActive(true);
    EXPECT_EQ(game::PlayerReference::PlayerUnit(), first.unit);

    // A level change: the old player goes with its scene, a new one comes with the next.
    world->DestroyImmediate(first.root);
    UnitParts second = BuildUnit<PlayerUnit>("second player", 10);
    second.root->SetActive(true);
    EXPECT_EQ(game::PlayerReference::PlayerUnit(), second.unit);
}

TEST_F(UnitCoreTest, UnitTagCachesItsOwnTransform) {
    SceneObject& o = SceneObject::Create("tagged");
    game::Player& tag = o.AddComponent<game::Player>();
    // Compares addresses: the tag must hand out the object's own transform, not a copy.
    EXPECT_EQ(&tag.CachedTransform(), &o.GetTransform());
    EXPECT_EQ(world->FindObjectOfType<game::Player>(), &tag);
}

}  // namespace
