// The level's countdown, driven by the dispatcher in frames of 0.4 s of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/TarnCacheInstallMachine.h"
#include "game/rules/GameSessionTimer.h"
#include "game/rules/RulesTestSupport.h"

namespace gametest {
namespace {

using Shown = std::vector<std::string>;

class GameSessionTimerTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        machine->Push<game::RunningState>();
        // Real frames of 0.2 s at double speed: 0.4 s of game time each, below the frame clamp.
        world->Clock().SetTimeScale(2.0f);
    }
    game::GameSessionTimer& Timer(float timeToLose) {
        engine::SceneObject& hud = Inactive("Timer");
        auto& timer = hud.AddComponent<game::GameSessionTimer>();
        timer.valueContainer = &Display("Timer text", text);
        timer.timeToLose = timeToLose;
        hud.AddComponent<game::TarnCacheInstallMachine>();
        hud.SetActive(true);
        return timer;
    }
    // The text after each of `frames` frames of `realFrame` seconds.
    Shown Run(int frames, float realFrame = 0.2f) {
        Shown shown;
        for (int i = 0; i < frames; ++i) {
            Step(1, realFrame);
            shown.push_back(text->text);
        }
        return shown;
    }

    engine::TextLabel* text = nullptr;
};

TEST_F(GameSessionTimerTest, CountsDownWholeSecondsAndWinsAtZero) {
    game::GameSessionTimer& timer = Timer(3.0f);
    EXPECT_EQ(text->text, "3");

    EXPECT_EQ(Run(12), (Shown{"3", "3", "2", "2", "2", "1", "1", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
    EXPECT_FALSE(timer.IsEnabled());
    EXPECT_FALSE(timer.IsActive()) << "passed over by the dispatcher from then on";
}

TEST_F(GameSessionTimerTest, AfterAnEarlierEndItCountsOnBelowZeroAndPushesNothing) {
    for (const States& ended : {States{"RunningState", "LoseState"}, States{"RunningState", "WinState"}}) {
        SCOPED_TRACE(ended.back());
        auto& level = engine::SceneObject::Create("Level").AddComponent<game::GameStateMachine>();
        world->DestroyImmediate(&machine->GetSceneObject());
        machine = &level;
        machine->Push<game::RunningState>();
        if (ended.back() == "LoseState") machine->Push<game::LoseState>();
        else machine->Push<game::WinState>();
        game::GameSessionTimer& timer = Timer(3.0f);

        EXPECT_EQ(Run(15), (Shown{"3", "3", "2", "2", "2", "1", "1", "1", "0", "0", "0", "-1", "-1", "-1", "-2"}));
        EXPECT_EQ(History(), ended) << "nothing more pushed";
        EXPECT_TRUE(timer.IsActive());
        world->DestroyImmediate(&timer.GetSceneObject());
    }
}

TEST_F(GameSessionTimerTest, TheGameTimeAboveAWholeSecondIsDropped) {
    Timer(60.0f);
    world->Clock().SetTimeScale(3.0f);
    Run(3, 0.3f);  // 0.9 s of game time each: a second after the second frame, then 0.9 s towards the next
    EXPECT_EQ(text->text, "59") << "carrying the 0.8 s over would have made it 58";
}

}  // namespace
}  // namespace gametest
