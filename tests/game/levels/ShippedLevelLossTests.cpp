// A loss played on the first level as it ships: the real player dies by the real damage path, the lose window
// opens after its delay with a loss title, and its replay button plays the same level again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/UISettings.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/levels/ReloadCurrentLevelOnClick.h"
#include "game/rules/GameFinishWindowsSwitcher.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"

namespace levelstest {
namespace {

using game::GameStateMachine;

class ShippedLevelLossTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    // The text of the first label among the object's direct children named `child`.
    static std::string ChildText(const engine::SceneObject& parent, const std::string& child) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            if (parent.GetChild(i).GetName() == child)
                if (const auto* label = parent.GetChild(i).GetComponent<engine::TextLabel>()) return label->text;
        return "<no label " + child + ">";
    }
};

TEST_F(ShippedLevelLossTest, ThePlayerKilledByAnEnemyLosesAndTheLoseWindowsReplayPlaysTheLevelAgain) {
    Launch("Level_1");
    Step(2);  // the units' first weapons arrive a frame after them
    const engine::Ref<GameStateMachine> machine(&Find<GameStateMachine>());
    const engine::Ref<game::Level> level(&Find<game::Level>());
    TapToStart();
    ASSERT_EQ(machine->PushedStatesNames(), std::vector<std::string>{"RunningState"});

    game::PlayerUnit& player = Find<game::PlayerUnit>();
    game::UnitHealth& health = *player.unitHealth;
    ASSERT_GT(health.Health(), 0);
    player.unitDamageable->ApplyDamage(Find<game::EnemyUnit>(), health.Health());
    EXPECT_EQ(health.Health(), 0);
    EXPECT_EQ(machine->PushedStatesNames(), (std::vector<std::string>{"RunningState", "LoseState"}));

    const auto& windows = Find<game::GameFinishWindowsSwitcher>();
    engine::SceneObject& lose = *windows._loseWindow;
    const float delay = game::UISettings::Require().loseWindowOpenDelay;
    StepSeconds(delay - 0.1f);
    EXPECT_FALSE(lose.ActiveSelf()) << "before its delay";
    StepSeconds(0.2f);
    ASSERT_TRUE(lose.ActiveSelf());
    EXPECT_FALSE(windows._winWindow->ActiveSelf());
    EXPECT_EQ(ChildText(lose, "Title"), "Defeat");

    const engine::Rect replay = lose.GetComponentInChildren<game::ReloadCurrentLevelOnClick>()
                                    ->GetComponent<engine::RectTransform>()
                                    ->ScreenRect();
    Tap(replay.center().x, replay.center().y);
    Step();
    EXPECT_EQ(ActiveScene(), "Level_1");
    EXPECT_FALSE(level) << "a fresh copy of the level, not the old one";
    EXPECT_EQ(Find<game::Level>().SceneNumber(), 1);
    EXPECT_EQ(Find<GameStateMachine>().PushedStatesNames(), std::vector<std::string>{}) << "waiting for its tap";
}

}  // namespace
}  // namespace levelstest
