// Leaving scenes: level numbers, the boot scene's immediate load, the transition out of a level, and the fade.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/tween/Tweens.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/levels/SceneLoader.h"
#include "game/levels/SceneTransitionAnimations.h"

namespace levelstest {
namespace {

using game::GameStateMachine;
using game::SceneLoader;

// The test compares whole error texts, so both constants must match the logged messages character
// for character, spelling included. The first belongs to numbers under 1, the second to numbers
// over the count of levels.
constexpr const char* kBelowOne = "You tried to load level with number less than 1! I wll load level 1";
constexpr const char* kAboveCount = "You tried to load level more than count of levels in game! I will load 1 level";

// Every test here launches a scene, asks the loader for another and then steps the world to see
// when the active scene changes. The delays and the tween switch are read from the shared core
// settings, so a test sets them after its launch and before its request.
class SceneLoaderTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot();
        // The fade object starts inactive, which lets the fade test see the moment it is switched
        // on. The transition component finds it by its name, so the two names must agree.
        WriteLevels(R"({"name": "Fade", "active": false},
            {"name": "Transition", "components": [{"type": "SceneTransitionAnimations", "fields": {"_fadeOut": {"object": "Fade"}}}]})");
    }
    SceneLoader& loader() { return Find<SceneLoader>(); }
    void Delays(float veryFirst, float transition) {
        Core().veryFirstNextLevelLoadDelay = veryFirst;
        Core().levelTransitionDuration = transition;
    }
};

TEST_F(SceneLoaderTest, LevelNumbersOutsideTheBuildAreLoggedAndLoadLevelOne) {
    struct Case {
        int number;
        const char* error;
        const char* scene;
    };
    // The build has three levels, so 0 and -3 fall below the range and 4 just above it, and all
    // three end in Level_1 with an error. 3 and 1 are the ends of the valid range and log nothing.
    for (const Case c : {Case{0, kBelowOne, "Level_1"}, Case{-3, kBelowOne, "Level_1"}, Case{4, kAboveCount, "Level_1"},
                         Case{3, nullptr, "Level_3"}, Case{1, nullptr, "Level_1"}}) {
        // The previous case ended in a level, so each one goes back to the boot scene first.
        Launch("Boot");
        EXPECT_EQ(SceneLoader::CountOfLevelsInGame(), 3);
        loader().LoadLevel(c.number);
        Step();
        EXPECT_EQ(ActiveScene(), c.scene) << "level " << c.number;
        EXPECT_EQ(log.Errors(), c.error ? Errors{c.error} : Errors{}) << "level " << c.number;
        // The whole list of errors is compared, so one left over from this case would fail the
        // next.
        log.Clear();
    }
}

TEST_F(SceneLoaderTest, TheBootSceneLoadsAtTheEndOfTheFrameWithoutAStateOrAWait) {
    Launch("Boot");
    // If these two seconds applied to the boot scene, the single step below would not be enough to
    // leave it.
    Delays(1.0f, 1.0f);
    loader().LoadScene("Level_3");
    // Nothing was pushed, so no state machine was even looked for.
    EXPECT_EQ(world->FindObjectOfType<GameStateMachine>(), nullptr);
    EXPECT_EQ(ActiveScene(), "Boot");
    Step();
    EXPECT_EQ(ActiveScene(), "Level_3");
}

TEST_F(SceneLoaderTest, LeavingALevelPushesSceneLoadingThenWaitsBothDelaysInGameTime) {
    Launch("Level_1");
    Delays(0.5f, 0.25f);
    // The reference turns false once the object is destroyed, which shows at the end that the old
    // level's machine went with its scene.
    const engine::Ref<GameStateMachine> machine(&Find<GameStateMachine>());
    loader().LoadLevel(3);
    EXPECT_EQ(machine->PushedStatesNames(), (std::vector<std::string>{"RunningState", "SceneLoading"}));

    // The delays add up to 0.75 s. After 0.7 s the level is still there, the paused second adds
    // nothing, and 0.1 s more makes 0.8 s, which is past the end.
    StepSeconds(0.7f);
    EXPECT_EQ(ActiveScene(), "Level_1");
    // A paused game does not get on with leaving.
    world->Clock().SetTimeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(ActiveScene(), "Level_1");
    world->Clock().SetTimeScale(1.0f);
    StepSeconds(0.1f);
    EXPECT_EQ(ActiveScene(), "Level_3");
    EXPECT_FALSE(machine);
    EXPECT_EQ(Find<game::Level>().SceneNumber(), 3);
}

TEST_F(SceneLoaderTest, LeavingALevelKillsTheRunningTweensUnlessToldNotTo) {
    for (const bool clear : {true, false}) {
        Launch("Level_1");
        Core().clearTweensOnSceneExit = clear;
        bool called = false;
        // The call is due after 0.5 s, but the scene changes within one step, so it is still
        // pending then. When tweens are kept it fires during the 0.6 s below, while the captured
        // flag is still in scope.
        const engine::Tween pending = engine::DelayedCall(0.5f, [&called] { called = true; });
        loader().LoadLevel(2);
        Step();
        EXPECT_EQ(ActiveScene(), "Level_2");
        EXPECT_EQ(pending.IsActive(), !clear) << "clear " << clear;
        StepSeconds(0.6f);
        EXPECT_EQ(called, !clear) << "clear " << clear;
    }
}

TEST_F(SceneLoaderTest, ASecondRequestWhileLoadingIsIgnored) {
    Launch("Level_1");
    Delays(0.5f, 0.0f);
    const engine::Ref<GameStateMachine> machine(&Find<GameStateMachine>());
    loader().LoadScene("Level_3");
    loader().LoadLevel(2);
    loader().ReloadCurrentScene();
    // The key is only queued here and is handled in the next step, so it too arrives while the
    // first request is running.
    input->TapKey(engine::KeyCode::R);
    Step();
    EXPECT_TRUE(loader().IsSceneLoading());
    // A second accepted request would push a second loading state, and the final scene would not
    // have to be the one asked for first.
    EXPECT_EQ(machine->Count<game::SceneLoading>(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(ActiveScene(), "Level_3");
}

TEST_F(SceneLoaderTest, PressingRReloadsTheLevelThroughTheTransition) {
    Launch("Level_2");
    Delays(0.25f, 0.25f);
    // The scene has the same name before and after a reload, so only the loss of the old level
    // object proves that it was loaded anew.
    const engine::Ref<game::Level> before(&Find<game::Level>());
    const engine::Ref<GameStateMachine> machine(&Find<GameStateMachine>());
    input->TapKey(engine::KeyCode::R);
    Step();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->Last()->ToString(), "SceneLoading");
    // The wait is 0.25 + 0.25 = 0.5 s: 0.4 s is short of it and 0.6 s is past it.
    StepSeconds(0.4f);
    EXPECT_TRUE(before);
    StepSeconds(0.2f);
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_FALSE(before);
    EXPECT_EQ(Find<game::Level>().SceneNumber(), 2);
}

TEST_F(SceneLoaderTest, TheFadeComesOnAfterTheFirstDelayInRealTimeWhileTheLevelWaitsInGameTime) {
    Launch("Level_1");
    Delays(0.5f, 1.0f);
    // Half speed: the loader's 1.5 s of game time take 3 s, the fade's 0.5 s stay 0.5 s.
    world->Clock().SetTimeScale(0.5f);
    engine::SceneObject& fade = *Find<game::SceneTransitionAnimations>()._fadeOut;
    loader().LoadLevel(2);
    // The fade is still off at 0.4 s and on at 0.6 s of real time. Counted in game time at half
    // speed, its 0.5 s would last until 1 s.
    StepSeconds(0.4f);
    EXPECT_FALSE(fade.ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(fade.ActiveSelf());
    // That makes 2.8 s of real time, or 1.4 s of game time, just short of the 1.5 s. The last 0.4
    // s brings it to 1.6 s.
    StepSeconds(2.2f);
    EXPECT_EQ(ActiveScene(), "Level_1");
    StepSeconds(0.4f);
    EXPECT_EQ(ActiveScene(), "Level_2");
}

}  // namespace
}  // namespace levelstest
