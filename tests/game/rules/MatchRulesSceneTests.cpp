// The match rules in a level loaded from JSON, with the game's own enemy templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameStateMachine.h"
#include "game/rules/Finish.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "support/DuelScene.h"
#include "support/LevelFloor.h"
#include "support/LoadedScene.h"

namespace {

// Loads a whole level from JSON and checks that the rules work together when wired by object names
// instead of code. Level builds the text: the flow, the floor, the player with its rules, two
// enemies from templates, the HUD, the windows and the finish. The fixture loads it before each
// test, and its helpers look objects up by the names given there. The test kills both enemies,
// then pauses the game and steps real time until the win window opens.
std::string Level() {
    // The two raw fragments begin with a comma because they are spliced in after entries that
    // UnitJson writes itself; dropping it would break the JSON. The rules refer to the player by
    // name, and the component type follows from the field.
    const std::string player = support::UnitJson("Player", "PlayerUnit", 100, 0, 0, R"(,
        {"type": "UnitNoAttack"}, {"type": "Player"},
        {"type": "UnitTryPushWinStateOnKillPerformed", "fields": {"unitAttack": {"object": "Player"}}},
        {"type": "UiPlayerRegisterKill", "fields": {"unitAttack": {"object": "Player"}}},
        {"type": "UnitPushLoseStateOnDeath", "fields": {"unitDeath": {"object": "Player"}}})",
                                                      R"(, {"type": "PlayerModelMark"})");
    // Win and Lose are left active, so the switcher has to hide them, while Confetti starts
    // inactive. The timer's 45 s are far more than the test plays, so a win cannot come from the
    // countdown.
    return R"({"objects": [
        {"name": "Boot", "components": [{"type": "TarnCacheEntry"},
            {"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
        )" + support::WalkableFloorJson() + R"(,
        {"name": "Wander Area", "transform": {"position": [0, 0, 12]}, "components": [
            {"type": "RadialFloor", "fields": {"floorRadius": 4}}]},
        )" + player + R"(,
        {"template": "EnemyShooter", "name": "Shooter", "transform": {"position": [8, 0, 12]}},
        {"template": "EnemyBrute", "name": "Brute", "transform": {"position": [-8, 0, 12]}},
        {"name": "Kills", "components": [{"type": "TextLabel"},
            {"type": "UiValueContainerText", "fields": {"textUi": {"object": "Kills"}}},
            {"type": "UiPlayerKillCounter", "fields": {"valueContainer": {"object": "Kills"}}}]},
        {"name": "Timer", "components": [{"type": "TextLabel"},
            {"type": "UiValueContainerText", "fields": {"textUi": {"object": "Timer"}}},
            {"type": "GameSessionTimer", "fields": {"valueContainer": {"object": "Timer"}, "timeToLose": 45}},
            {"type": "TarnCacheInstallMachine"}]},
        {"name": "Windows", "components": [{"type": "GameFinishWindowsSwitcher", "fields": {
            "_winWindow": {"object": "Windows/Win"}, "_loseWindow": {"object": "Windows/Lose"}}}],
            "children": [{"name": "Win"}, {"name": "Lose"}]},
        {"name": "Finish", "transform": {"position": [0, 1, -12]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [4, 2, 1], "isTrigger": true}},
            {"type": "Finish", "fields": {"_activateOnWin": {"object": "Finish/Confetti"}}}],
            "children": [{"name": "Confetti", "active": false}]}]})";
}

class MatchRulesSceneTest : public support::LoadedSceneTest {
protected:
    void SetUp() override {
        LoadedSceneTest::SetUp();
        Load("Rules", Level());
    }
    void Kill(const std::string& enemy) {
        // The player's unit is the source of the damage, so its last-kill rule and the kill
        // counter both hear of the death.
        On<game::UnitDamageable>(enemy).ApplyDamage(On<game::PlayerUnit>("Player"), 1000);
    }
    std::vector<std::string> History() { return On<game::GameStateMachine>("Boot").PushedStatesNames(); }
};

TEST_F(MatchRulesSceneTest, KillingBothTemplateEnemiesWinsAndTheWinWindowOpensWhileTheGameIsPaused) {
    // Gives the loaded level a few frames to start before its displays and windows are read.
    Step(2);
    EXPECT_EQ(On<engine::TextLabel>("Kills").text, "0");
    EXPECT_EQ(On<engine::TextLabel>("Timer").text, "45");
    EXPECT_FALSE(Object("Windows/Win").ActiveSelf() || Object("Windows/Lose").ActiveSelf());
    // A child is referred to by its path, and the reference resolves although that child is
    // inactive.
    EXPECT_EQ(On<game::Finish>("Finish")._activateOnWin.Get(), &Object("Finish/Confetti"));

    Kill("Shooter");
    EXPECT_EQ(History(), std::vector<std::string>{"RunningState"}) << "the brute is still alive";
    // Both enemies come from templates, so a win at exactly the second kill shows that the
    // templates enter their units in the counter.
    Kill("Brute");
    EXPECT_EQ(History(), (std::vector<std::string>{"RunningState", "WinState"}));
    EXPECT_EQ(On<engine::TextLabel>("Kills").text, "2");

    // Paused only after the win, so the window's delay has to run on real time.
    engine::Time::SetTimeScale(0.0f);
    // At 60 steps a second this is about 0.92 s, just short of the delay of 1 s.
    Step(55);
    EXPECT_FALSE(Object("Windows/Win").ActiveSelf());
    Step(10);  // a second and a twelfth of real time since the win, the settings' delay being 1 s
    EXPECT_TRUE(Object("Windows/Win").ActiveSelf());
    EXPECT_FALSE(Object("Windows/Lose").ActiveSelf());
    EXPECT_FALSE(Object("Finish/Confetti").ActiveSelf()) << "the finish was never touched";
}

}  // namespace
