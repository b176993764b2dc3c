// A scene that does not load: the scene the player is in stays, the errors are logged and shown, and the player
// can try again, by a tap on the window or by R.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/levels/SceneLoadFailedWindow.h"
#include "game/levels/SceneLoader.h"

namespace levelstest {
namespace {

using game::GameStateMachine;
using game::SceneLoader;

constexpr const char* kBrokenScene = R"({"objects": [{"name": "Odd", "components": [{"type": "NoSuchThing"}]}]})";
constexpr const char* kWindow = R"({"name": "Load Failed", "template": "SceneLoadFailedWindow"})";

class SceneLoadFailureTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot(std::string(R"({"name": "Continue", "components": [{"type": "LastLevelSceneLoader"}]},)") + kWindow);
        WriteLevels(kWindow);
    }
    void Break(const std::string& scene) { content.Write("scenes/" + scene + ".json", kBrokenScene); }
    // What the log says about the broken scene, line by line.
    Errors BrokenSceneErrors(const std::string& scene) const {
        return {"The scene \"" + scene + "\" did not load; the current scene stays.",
                content.Path() + "/scenes/" + scene + ".json: /objects/0/components/0/type: unknown component type " +
                    "\"NoSuchThing\""};
    }
    engine::SceneObject& Window() { return *Find<game::SceneLoadFailedWindow>().window; }
    std::string WindowMessage() { return Find<game::SceneLoadFailedWindow>().messageLabel->text; }
};

TEST_F(SceneLoadFailureTest, ALevelThatDoesNotLoadLeavesThePlayerWhereTheyWereWithTheErrorsAndAWayBack) {
    enum class Retry { Tap, KeyR };
    for (const Retry retry : {Retry::Tap, Retry::KeyR}) {
        Break("Level_2");
        Launch("Level_1");
        const engine::Ref<game::Level> level(&Find<game::Level>());
        const engine::Ref<GameStateMachine> machine(&Find<GameStateMachine>());
        EXPECT_FALSE(Window().ActiveSelf());

        Find<SceneLoader>().LoadLevel(2);
        Step();
        EXPECT_EQ(ActiveScene(), "Level_1");
        EXPECT_TRUE(level);
        EXPECT_EQ(log.Errors(), BrokenSceneErrors("Level_2"));
        log.Clear();
        EXPECT_FALSE(Find<SceneLoader>().IsSceneLoading()) << "free for another try";
        EXPECT_EQ(machine->PushedStatesNames(), (std::vector<std::string>{"RunningState", "SceneLoading"}));
        ASSERT_TRUE(Window().ActiveSelf());
        EXPECT_EQ(WindowMessage(), "\"Level_2\" could not be loaded:\n" + BrokenSceneErrors("Level_2")[1] + "\n");

        // The level is still being left: the retry does not push SceneLoading again (that would be refused, with
        // an error), it loads this level afresh.
        if (retry == Retry::Tap) {
            Tap(50, 50);
        } else {
            input->TapKey(engine::KeyCode::R);
            Step();
        }
        EXPECT_EQ(ActiveScene(), "Level_1") << (retry == Retry::Tap ? "tap" : "R");
        EXPECT_FALSE(level) << (retry == Retry::Tap ? "tap" : "R");
        EXPECT_EQ(Find<game::Level>().SceneNumber(), 1);
        EXPECT_FALSE(Window().ActiveSelf());
        EXPECT_EQ(log.Errors(), Errors{});
    }
}

TEST_F(SceneLoadFailureTest, ABrokenFirstLevelKeepsTheBootSceneAndATapTriesItAgain) {
    Break("Level_1");
    Launch("Boot");
    EXPECT_EQ(ActiveScene(), "Boot");
    EXPECT_EQ(log.Errors(), BrokenSceneErrors("Level_1"));
    log.Clear();
    ASSERT_TRUE(Window().ActiveSelf());
    EXPECT_FALSE(Find<SceneLoader>().IsSceneLoading());

    // Still broken: the same errors again, and the boot scene stays.
    Tap(50, 50);
    EXPECT_EQ(ActiveScene(), "Boot");
    EXPECT_EQ(log.Errors(), BrokenSceneErrors("Level_1"));
    log.Clear();

    WriteLevels(kWindow);
    Tap(50, 50);
    EXPECT_EQ(ActiveScene(), "Level_1");
}

}  // namespace
}  // namespace levelstest
