/*
 * Drives hits and heals through a unit's damageable, health and death components and compares the
 * resulting events with an exact list. Victim and Attacker build units whose events append text to
 * the fixture's `calls`, so a test checks both which events were raised and in what order. Tests
 * clear `calls` once their units are built, because activating a unit already writes health. The
 * later tests vary the damage kind, the weapon preset behind the haptics, and healing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "game/units/UnitTestSupport.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"

namespace {

using game::EnemyUnit;
using game::PlayerUnit;
using gametest::BuildUnit;
using gametest::UnitParts;

// Records both death hooks in the shared sequence.
class RecordingDeath final : public game::UnitDeath {
public:
    void OnUnitDeath() override { calls->push_back("death hook"); }
    void OnUnitHighDamageDeath() override { calls->push_back("high damage hook"); }
    // Both hooks dereference this without a check, so it has to be set before the unit can die;
    // Victim does that before activating the root.
    gametest::Calls* calls = nullptr;
};

// Lets a Weapon carry an attack component whose effect is a coroutine that finishes at once, so
// only the preset matters to the haptics test.
class ProbeWeaponAttack final : public game::WeaponAttack {
protected:
    engine::Task AttackEffect(float) override { co_return; }
};

class DamagePipelineTest : public gametest::HapticsUnitWorldTest {
protected:

    // A victim whose every event writes into `calls`.
    template <typename DamageableKind = game::UnitDamageable>
    UnitParts Victim(int health) {
        UnitParts v = BuildUnit<EnemyUnit, RecordingDeath, DamageableKind>("victim", health);
        // The cast holds because BuildUnit was given RecordingDeath as the death kind just above.
        static_cast<RecordingDeath*>(v.death)->calls = &calls;
        // Health changes are recorded from before installation, so the death announced inside the write shows
        // after it; the rest subscribe as satellites do, after the unit's own handlers.
        v.health->OnHealthChanged.Subscribe([this, v](int h) {
            // Reads the last attacker at the moment of the health write. The attacker is recorded
            // after that write, so the text shows who hit before, not who is hitting now.
            calls.push_back("OnHealthChanged " + std::to_string(h) + Attacker(v));
        });
        // Activation installs the unit, which makes its own handlers subscribe ahead of the ones
        // below.
        v.root->SetActive(true);
        v.death->OnDeath.Subscribe([this] { calls.push_back("OnDeath"); });
        v.death->Died.Subscribe([this, v](EnemyUnit* u) { calls.push_back(u == v.unit ? "Died victim" : "Died other"); });
        v.damageable->OnDamageApplied.Subscribe([this](int d) { calls.push_back("OnDamageApplied " + std::to_string(d)); });
        // Installation set the starting health and so logged an OnHealthChanged entry; dropping it
        // lets tests start from an empty list.
        calls.clear();
        return v;
    }
    // Builds an active enemy with 10 health that logs only the kills credited to it. Damage done
    // to it leaves no trace in `calls`.
    UnitParts Attacker(const char* name = "attacker") {
        UnitParts a = BuildUnit<EnemyUnit>(name, 10);
        a.root->SetActive(true);
        a.attack->OnKillPerformed.Subscribe([this] { calls.push_back("OnKillPerformed"); });
        return a;
    }
    // Overload picked by its UnitParts argument: it builds no unit, only the suffix for a health
    // entry. A victim not yet hit gives " (no last)".
    static std::string Attacker(const UnitParts& v) {
        const engine::SceneObject* last = v.health->lastAttacker.Get();
        return last ? " (last " + last->GetName() + ")" : " (no last)";
    }

};

TEST_F(DamagePipelineTest, ALethalHitRaisesTheEventsInOrderAndCreditsTheKillLast) {
    UnitParts victim = Victim(10);
    UnitParts attacker = Attacker();
    calls.clear();

    // 25 damage on 10 health is written as 0, not -15, and OnDamageApplied still carries the full
    // 25.
    victim.damageable->ApplyDamage(*attacker.unit, 25);

    // The death is announced inside OnHealthChanged, the death's own hook before other OnDeath handlers; the
    // high-damage hook is the unit's own OnDamageApplied handler (25 >= max 10); the kill is credited last.
    EXPECT_EQ(calls, (gametest::Calls{"OnHealthChanged 0 (no last)", "death hook", "OnDeath", "Died victim",
                                      "high damage hook", "OnDamageApplied 25", "OnKillPerformed"}));
    EXPECT_EQ(victim.health->lastAttacker.Get(), attacker.root);
    EXPECT_FALSE(victim.death->IsAlive());

    calls.clear();
    victim.damageable->ApplyDamage(*attacker.unit, 5);
    EXPECT_TRUE(calls.empty()) << "a dead unit takes nothing and credits no second kill";
}

TEST_F(DamagePipelineTest, AHitThatLeavesHealthRaisesNoDeathAndSeesThePreviousAttacker) {
    UnitParts victim = Victim(30);
    UnitParts first = Attacker("first");
    UnitParts second = Attacker("second");
    // Leaves 20 of 30 health and records "first" as the attacker, which is what the next hit's
    // health entry has to show.
    victim.damageable->ApplyDamage(*first.unit, 10);
    calls.clear();

    victim.damageable->ApplyDamage(*second.unit, 0);

    // A zero hit still writes health, records the attacker and raises OnDamageApplied.
    EXPECT_EQ(calls, (gametest::Calls{"OnHealthChanged 20 (last first)", "OnDamageApplied 0"}));
    EXPECT_EQ(victim.health->lastAttacker.Get(), second.root);
}

TEST_F(DamagePipelineTest, IgnoringUnitsTakeNothingAndNegativeDamageFailsOnlyWhenItWouldBeTaken) {
    UnitParts victim = Victim(10);
    UnitParts attacker = Attacker();
    calls.clear();

    // A try block rather than EXPECT_THROW, because the test also reads the parameter name from
    // the exception.
    try {
        victim.damageable->ApplyDamage(*attacker.unit, -1);
        FAIL() << "negative damage was accepted";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "damage");
    }
    // The range check comes before the health write, so the failed hit changed nothing.
    EXPECT_EQ(victim.health->Health(), 10);

    // With ignoreDamage set, the same -1 no longer throws: the ignore test comes before the range
    // check.
    victim.damageable->ignoreDamage = true;
    victim.damageable->ApplyDamage(*attacker.unit, -1);
    victim.damageable->ApplyDamage(*attacker.unit, 50);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(victim.health->Health(), 10);
    // Still empty after three calls, so neither a rejected hit nor an ignored one records its
    // attacker.
    EXPECT_FALSE(victim.health->lastAttacker);
}

TEST_F(DamagePipelineTest, DamageKindsTurnTheRequestIntoTheAmountTaken) {
    struct Case {
        const char* kind;
        float factor;  // divisor or multiplier
        int damage;
        int taken;
    };
    // The boss kind divides and drops the fraction: 5 / 2 takes 2 and 1 / 2 takes 0, while a
    // divisor of 0 takes nothing. The multiplier kind rounds halves to the even neighbour: 2.5
    // gives 2, 3.5 gives 4 and 4.5 gives 4.
    const Case cases[] = {
        {"boss", 2, 1, 0}, {"boss", 2, 5, 2}, {"boss", 0, 5, 0},
        {"multiplier", 0.5f, 5, 2}, {"multiplier", 0.5f, 7, 4}, {"multiplier", 1.5f, 3, 4},
    };
    UnitParts attacker = Attacker();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.factor) + " x " + std::to_string(c.damage));
        // A fresh victim per case starts at 100 health, so the expected health is simply 100 minus
        // the amount taken.
        UnitParts victim = std::string(c.kind) == "boss" ? Victim<game::UnitBossDamageable>(100)
                                                         : Victim<game::UnitMultiplierDamageable>(100);
        // UnitParts holds the damageable by a common base pointer, so the dynamic type tells which
        // of the two settings to fill in. The boss divisor is an int, hence the cast of the shared
        // float column.
        if (auto* boss = dynamic_cast<game::UnitBossDamageable*>(victim.damageable))
            boss->damageDivisor = static_cast<int>(c.factor);
        else
            static_cast<game::UnitMultiplierDamageable*>(victim.damageable)->damageMultiplier = c.factor;
        calls.clear();
        victim.damageable->ApplyDamage(*attacker.unit, c.damage);
        EXPECT_EQ(victim.health->Health(), 100 - c.taken);
        EXPECT_EQ(calls.back(), "OnDamageApplied " + std::to_string(c.damage)) << "the request, not the amount taken";
    }
}

TEST_F(DamagePipelineTest, ABossHitForItsMaximumRunsTheHighDamageHookAndSurvives) {
    UnitParts boss = Victim<game::UnitBossDamageable>(20);
    UnitParts attacker = Attacker();
    calls.clear();
    // With its divisor left alone the boss takes half, 10 of the 20. The high damage hook still
    // runs because it compares the requested 20 with the maximum of 20, not the 10 taken.
    boss.damageable->ApplyDamage(*attacker.unit, 20);
    EXPECT_EQ(boss.health->Health(), 10);
    EXPECT_EQ(calls, (gametest::Calls{"OnHealthChanged 10 (no last)", "high damage hook", "OnDamageApplied 20"}));
}

TEST_F(DamagePipelineTest, OnlyThePlayersHitsVibrateWithTheirWeaponsPreset) {
    struct Case {
        int power, duration;
        bool vibrates;
    };
    for (const Case c : {Case{120, 30, true}, Case{0, 30, false}, Case{120, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.power) + " / " + std::to_string(c.duration));
        // The recorder belongs to the fixture and would otherwise carry the first case's vibration
        // into the next two.
        haptics.Clear();
        engine::CapturingSink log;
        game::WeaponPreset preset;
        preset.hapticPower = c.power;
        preset.hapticDuration = c.duration;
        UnitParts player = BuildUnit<PlayerUnit>("player", 10);
        // The weapon goes under the model and gets its preset and attack while the player is still
        // inactive, so everything is in place when activation installs the unit.
        engine::SceneObject& weaponObject = engine::SceneObject::Create("pistol", player.model);
        auto& weapon = weaponObject.AddComponent<game::Weapon>();
        weapon.weaponSettings.weaponPreset = &preset;
        weaponObject.AddComponent<ProbeWeaponAttack>().SetWeapon(&weapon);
        player.root->SetActive(true);
        UnitParts victim = Victim(100);
        UnitParts enemy = Attacker("enemy");

        victim.damageable->ApplyDamage(*player.unit, 1);
        victim.damageable->ApplyDamage(*enemy.unit, 1);

        // Two hits but one message: only the player's hit logs "Haptic", and it does so even when
        // a zero power or duration means no vibration.
        EXPECT_EQ(log.Messages(engine::LogLevel::Info), std::vector<std::string>{"Haptic"});
        // The recorded call lists duration before power, so a preset with power 120 and duration
        // 30 appears as {30, 120}.
        if (c.vibrates)
            EXPECT_EQ(haptics.Calls(), (std::vector<platform::RecordingHaptics::Call>{{{30, 120}, std::nullopt}}));
        else
            EXPECT_TRUE(haptics.Calls().empty());
        // Removes this case's player before the next one is built, and while the loop-local preset
        // its weapon points to still exists.
        world->DestroyImmediate(player.root);
    }
}

TEST_F(DamagePipelineTest, HealClampsToTheMaximumAndAlwaysReportsTheAmountAsked) {
    UnitParts unit = Victim(10);
    calls.clear();
    unit.health->OnUnitHealed.Subscribe([this](int a) { calls.push_back("OnUnitHealed " + std::to_string(a)); });

    // The unit is already full, so 10 + 5 is clamped to 10. The health event is raised although
    // the value did not change, and OnUnitHealed reports the 5 asked for.
    unit.health->Heal(5);
    EXPECT_EQ(calls, (gametest::Calls{"OnHealthChanged 10 (no last)", "OnUnitHealed 5"}));
    EXPECT_THROW(unit.health->Heal(-1), engine::ArgumentOutOfRange);
    EXPECT_EQ(unit.health->Health(), 10);

    // Healing asks nothing about life: a dead unit gets health back but stays announced dead.
    unit.health->SetHealth(0);
    unit.health->Heal(3);
    EXPECT_EQ(unit.health->Health(), 3);
    EXPECT_FALSE(unit.death->IsAlive());
}

}  // namespace
