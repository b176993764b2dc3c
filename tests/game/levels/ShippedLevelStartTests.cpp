// The levels as they ship start behind their start overlay: nothing runs until the first tap, which starts the
// level and takes the overlay away. Each level played reports one start and one finish, with its id as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/Analytics.h"
#include "game/hud/Tutorial.h"
#include "game/levels/GoNextLevelOnClick.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/rules/GameSessionTimer.h"
#include "game/units/UnitHealth.h"
#include "game/units/Unit.h"

namespace levelstest {
namespace {

using game::GameStateMachine;

// The tests use the shipped scenes but launch for themselves, since what happens before the first
// tap is part of what they check.
class ShippedLevelStartTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    std::size_t Enemies() { return world->FindObjectsOfType<game::EnemyUnit>().size(); }
};

TEST_F(ShippedLevelStartTest, ALevelWaitsForTheFirstTapAndThenRuns) {
    Launch("Level_1");
    // The enemies placed in the scene are the baseline: the count must stay the same while the
    // overlay waits and grow once the spawner runs.
    const std::size_t placed = Enemies();
    StepSeconds(2.0f);
    GameStateMachine& machine = Find<GameStateMachine>();
    EXPECT_EQ(machine.PushedStatesNames(), std::vector<std::string>{}) << "no state before the tap";
    EXPECT_EQ(Enemies(), placed) << "the spawner waits for the run";
    ASSERT_NE(world->FindObjectOfType<game::Tutorial>(), nullptr);

    TapToStart();
    // Comparing the whole list shows that the tap pushed the running state and no other.
    EXPECT_EQ(machine.PushedStatesNames(), std::vector<std::string>{"RunningState"});
    StepSeconds(0.5f);
    EXPECT_EQ(world->FindObjectOfType<game::Tutorial>(), nullptr) << "the overlay is gone";
    EXPECT_GT(Enemies(), placed) << "the spawner's enemies come in";
}

TEST_F(ShippedLevelStartTest, ThePlayerWaitingAtTheOverlayLosesNoTimeAndNoHealth) {
    Launch("Level_1");
    const game::PlayerUnit& player = Find<game::PlayerUnit>();
    const int32_t full = player.unitHealth->Health();
    StepSeconds(70.0f);  // longer than the level's time
    EXPECT_EQ(Find<GameStateMachine>().PushedStatesNames(), std::vector<std::string>{}) << "not won by waiting";
    EXPECT_EQ(player.unitHealth->Health(), full);

    TapToStart();
    // The extra 0.05 s keeps the check clear of the second tick's edge. A reading of 58 after two
    // counted seconds means that the countdown began at 60, untouched by the 70 s of waiting.
    StepSeconds(2.05f);
    const auto* timer = world->FindObjectOfType<game::GameSessionTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->timeToLose, 58.0f) << "the countdown starts with the run";
}

TEST_F(ShippedLevelStartTest, EachLevelPlayedReportsOneStartAndOneFinishWithItsId) {
    Launch("Boot");
    EXPECT_TRUE(socialSdk.initialized) << "the boot scene starts the social SDK";
    ASSERT_EQ(ActiveScene(), "Level_1");
    Gameplay().levelsCountToSwitchLocation = 1;  // one level a location: Next goes on to the next scene
    Step();
    // Each name is the scene that Next should load. Two rounds win Level_1 and Level_2 and leave
    // Level_3 loaded but not tapped.
    for (const char* next : {"Level_2", "Level_3"}) {
        TapToStart();
        WinAndOpenTheWinWindow();
        TapOn<game::GoNextLevelOnClick>();
        Step(2);
        ASSERT_EQ(ActiveScene(), next);
    }
    // The third start is already reported although Level_3 has had no tap, so a start goes with
    // the level's loading and not with its run. Asserting both sizes also protects the indexing
    // below.
    ASSERT_EQ(analyticsEvents.starts.size(), 3u);
    ASSERT_EQ(analyticsEvents.finishes.size(), 2u) << "the third level is still being played";
    for (int i = 0; i < 2; ++i) {
        // The index counts from 0 and the levels from 1, so i = 0 expects "level_1", in lower case
        // unlike the scene's name.
        const std::string id = "level_" + std::to_string(i + 1);
        EXPECT_EQ(analyticsEvents.starts[i].levelId, id);
        EXPECT_EQ(analyticsEvents.finishes[i].levelId, id);
        EXPECT_EQ(analyticsEvents.finishes[i].result, platform::LevelResult::Win);
    }
    EXPECT_EQ(analyticsEvents.starts[2].levelId, "level_3");
}

}  // namespace
}  // namespace levelstest
