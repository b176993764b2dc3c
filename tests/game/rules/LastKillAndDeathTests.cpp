// The level ends with the player's last kill or with its death; the HUD counts the kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "game/rules/CountEnemy.h"
#include "game/rules/EnemiesCounter.h"
#include "game/rules/UiPlayerKillCounter.h"
#include "game/rules/UiPlayerRegisterKill.h"
#include "game/rules/UnitPushLoseStateOnDeath.h"
#include "game/rules/UnitTryPushWinStateOnKillPerformed.h"
#include "game/rules/RulesTestSupport.h"
#include "game/units/UnitTag.h"

namespace gametest {
namespace {

// Kills units through their damage components and checks which state the rules push and what the
// kill counter shows. SetUp builds the HUD and a player carrying the win, loss and kill-count
// rules. CountedEnemy adds an enemy that enters the shared counter when enabled and leaves it on
// death. A kill by the player wins only if it finds that counter empty. Tests push the running
// state themselves, since one of them needs a machine without any state.
class LastKillTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        engine::SceneObject& hud = Inactive("Kills");
        hud.AddComponent<game::UiPlayerKillCounter>().valueContainer = &Display("Kills text", killsText);
        hud.SetActive(true);
        player = PlayerWithRules();
    }

    // The rules get their attack and death references while the player is still inactive, so these
    // are set before anything is enabled.
    static UnitParts PlayerWithRules() {
        UnitParts p = BuildUnit<game::PlayerUnit>("player", 100);
        p.root->AddComponent<game::Player>();
        p.root->AddComponent<game::UnitTryPushWinStateOnKillPerformed>().unitAttack = p.attack;
        p.root->AddComponent<game::UiPlayerRegisterKill>().unitAttack = p.attack;
        p.root->AddComponent<game::UnitPushLoseStateOnDeath>().unitDeath = p.death;
        p.root->SetActive(true);
        return p;
    }
    static UnitParts CountedEnemy(const std::string& name) {
        UnitParts e = BuildUnit<game::EnemyUnit>(name, 10);
        auto& count = e.root->AddComponent<game::CountEnemy>();
        // The unit is held by a more general pointer; the cast is valid because BuildUnit was
        // asked for an EnemyUnit just above.
        count.enemyUnit = static_cast<game::EnemyUnit*>(e.unit);
        count.unitDeath = e.death;
        e.root->SetActive(true);
        return e;
    }
    // The player's unit is passed as the source of the damage, so the kill is credited to the
    // player's attack, which the rules listen to. 100 is ample for enemies built with 10.
    void Kill(const UnitParts& enemy) { enemy.damageable->ApplyDamage(*player.unit, 100); }

    UnitParts player;
    engine::TextLabel* killsText = nullptr;
};

TEST_F(LastKillTest, OnlyTheKillOfTheLastCountedEnemyWinsAndEveryKillIsCounted) {
    machine->Push<game::RunningState>();
    EXPECT_EQ(killsText->text, "0");
    const UnitParts enemies[] = {CountedEnemy("a"), CountedEnemy("b"), CountedEnemy("c")};

    // Killed out of their order of creation: what counts is how many are left, not which enemy was
    // listed last.
    Kill(enemies[1]);
    Kill(enemies[0]);
    EXPECT_EQ(History(), States{"RunningState"});
    EXPECT_EQ(killsText->text, "2");

    Kill(enemies[2]);
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
    EXPECT_EQ(killsText->text, "3");
    // The counter itself stays registered after its last enemy leaves; only its list is empty.
    EXPECT_TRUE(game::Refs::Get<game::EnemiesCounter>()->EnemyUnits.empty());
}

TEST_F(LastKillTest, AfterThePlayersDeathTheLastKillWinsNothing) {
    machine->Push<game::RunningState>();
    const UnitParts enemies[] = {CountedEnemy("a"), CountedEnemy("b")};
    engine::CapturingSink log;

    player.damageable->ApplyDamage(*enemies[0].unit, 100);
    EXPECT_EQ(History(), (States{"RunningState", "LoseState"}));

    // Shots already under way still land.
    Kill(enemies[0]);
    // This empties the counter just as a winning kill would, but the level is already lost, so no
    // win is pushed. The HUD goes on counting because it listens separately from the win rule.
    Kill(enemies[1]);
    EXPECT_EQ(History(), (States{"RunningState", "LoseState"}));
    EXPECT_EQ(killsText->text, "2");
    // Only complaints worded like the machine's refusals of a state are ruled out here, not errors
    // in general.
    for (const std::string& error : log.Errors()) EXPECT_EQ(error.find("can't"), std::string::npos) << error;
}

// An enemy's shot already under way when the last enemy falls may still kill the player: the level stays won, and
// nothing is logged as an error, since nothing went wrong.
TEST_F(LastKillTest, ThePlayersDeathAfterTheWinLosesNothingAndLogsNoError) {
    machine->Push<game::RunningState>();
    const UnitParts enemy = CountedEnemy("last");
    Kill(enemy);
    ASSERT_EQ(History(), (States{"RunningState", "WinState"}));
    // Capturing starts after the win, so what it holds comes from the player's death alone.
    engine::CapturingSink log;

    player.damageable->ApplyDamage(*enemy.unit, 100);
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LastKillTest, ADisabledLastKillRuleWinsNothingUntilItIsEnabledAgain) {
    machine->Push<game::RunningState>();
    const UnitParts enemies[] = {CountedEnemy("a"), CountedEnemy("b")};
    auto* rule = player.root->GetComponent<game::UnitTryPushWinStateOnKillPerformed>();
    // Only the win rule is switched off. The enemies still leave the counter and the HUD still
    // counts, so the counter is empty by the time the rule returns.
    rule->SetEnabled(false);

    Kill(enemies[0]);
    Kill(enemies[1]);
    EXPECT_EQ(History(), States{"RunningState"});
    EXPECT_EQ(killsText->text, "2");

    // Enabled again, it listens again: the next kill finds the counter empty.
    rule->SetEnabled(true);
    // Built without CountEnemy, so it never enters the counter. Its kill can still win because the
    // earlier enemies left an empty counter behind.
    const UnitParts straggler = BuildUnit<game::EnemyUnit>("straggler", 10);
    straggler.root->SetActive(true);
    Kill(straggler);
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
}

TEST_F(LastKillTest, AnEnemyDestroyedWithoutDyingKeepsTheLevelFromBeingWonByKills) {
    machine->Push<game::RunningState>();
    const UnitParts gone = CountedEnemy("gone");
    const UnitParts last = CountedEnemy("last");
    // Only a death takes an enemy off the list, so this one stays listed and the counter is not
    // empty at the next kill.
    world->DestroyImmediate(gone.root);

    Kill(last);
    EXPECT_EQ(History(), States{"RunningState"});
}

// Both are configuration errors of the level, so they must not pass for "no win yet".
TEST_F(LastKillTest, AKillInALevelWithoutCountedEnemiesFailsWithTheRegistrysFailure) {
    machine->Push<game::RunningState>();
    // No counted enemy has been enabled here, so there is no counter to look up. That differs from
    // an empty counter, which would mean a win.
    const UnitParts plain = BuildUnit<game::EnemyUnit>("plain", 10);
    plain.root->SetActive(true);
    try {
        Kill(plain);
        ADD_FAILURE() << "the kill went through";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "T");
    }
}

TEST_F(LastKillTest, ALastKillBeforeTheLevelStartedFails) {
    const UnitParts enemy = CountedEnemy("early");
    try {
        // The exception travels from the rule out through the damage call, so it can be caught
        // here.
        Kill(enemy);
        ADD_FAILURE() << "the kill went through";
    } catch (const engine::Failure& e) {
        EXPECT_STREQ(e.what(), "WinState can't be the first!");
    }
    // The refused state left no trace in the machine.
    EXPECT_TRUE(machine->IsEmpty());
}

TEST_F(LastKillTest, AnEnemyWiredWithoutItsUnitFailsAtEnablingAndIsNotListed) {
    engine::CapturingSink log;
    UnitParts e = BuildUnit<game::EnemyUnit>("half-wired", 10);
    // The unit reference is left out on purpose. Enabling reports this in the log and does not
    // throw out of SetActive.
    e.root->AddComponent<game::CountEnemy>().unitDeath = e.death;
    e.root->SetActive(true);

    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("EnemyUnit"), std::string::npos) << log.Errors().front();
    // Passing true makes the lookup return null for a missing counter instead of failing, so the
    // test can show that none was created.
    EXPECT_EQ(game::Refs::Get<game::EnemiesCounter>(true), nullptr) << "nothing listed that could never leave";
}

}  // namespace
}  // namespace gametest
