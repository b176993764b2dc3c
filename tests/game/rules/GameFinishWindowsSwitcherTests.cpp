// The finish windows: hidden at enabling, opened a while after the end in real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/frame/UISettings.h"
#include "game/rules/GameFinishWindowsSwitcher.h"
#include "game/rules/RulesTestSupport.h"

namespace gametest {
namespace {

// Ends a level with the clock's scale at zero and steps real time to see which window opens and
// when. SetUp registers the two delays, starts the run and wires the switcher while it is
// inactive, because enabling it is what hides the windows. A test then pushes an end state and
// uses Wait to step up to and past the delay.
class WindowsSwitcherTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        auto settings = std::make_unique<game::UISettings>();
        settings->SetName("UISettings");
        settings->winWindowOpenDelay = 1.5f;
        settings->loseWindowOpenDelay = 0.5f;
        engine::Resources::Add(std::move(settings));
        // The game is paused throughout: only real time passes.
        world->Clock().SetTimeScale(0.0f);
        machine->Push<game::RunningState>();
        // Both windows start active, so finding them hidden later is the switcher's doing.
        win = &engine::SceneObject::Create("Win window");
        lose = &engine::SceneObject::Create("Lose window");
        engine::SceneObject& o = Inactive("Windows");
        switcher = &o.AddComponent<game::GameFinishWindowsSwitcher>();
        switcher->_winWindow = win;
        switcher->_loseWindow = lose;
        o.SetActive(true);
    }
    // Real seconds in steps of a quarter second.
    void Wait(float seconds) { Step(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }

    engine::SceneObject* win = nullptr;
    engine::SceneObject* lose = nullptr;
    game::GameFinishWindowsSwitcher* switcher = nullptr;
};

TEST_F(WindowsSwitcherTest, TheEndsWindowOpensAfterItsDelayInRealTimeAndTheOtherStaysShut) {
    struct Case {
        bool won;
        float delay;
    };
    // Both ends run on the same switcher and windows, so the second case also checks that nothing
    // is left over from the first.
    for (const Case& c : {Case{true, 1.5f}, Case{false, 0.5f}}) {
        SCOPED_TRACE(c.won ? "win" : "loss");
        EXPECT_FALSE(win->ActiveSelf() || lose->ActiveSelf()) << "both hidden at enabling";
        engine::SceneObject& opened = c.won ? *win : *lose;
        engine::SceneObject& shut = c.won ? *lose : *win;

        if (c.won) machine->Push<game::WinState>();
        else machine->Push<game::LoseState>();
        // Stops one step short of the delay: five steps for the win's 1.5 s, one step for the
        // loss's 0.5 s. The single step that follows must open the window.
        Wait(c.delay - 0.25f);
        EXPECT_FALSE(opened.ActiveSelf());
        Wait(0.25f);
        EXPECT_TRUE(opened.ActiveSelf());
        // Longer than either delay, so the other window would have opened by now had it been
        // scheduled too.
        Wait(2.0f);
        EXPECT_FALSE(shut.ActiveSelf());

        // The next level's run: enabled again, the switcher hides both.
        machine->Push<game::RunningState>();
        switcher->GetSceneObject().SetActive(false);
        switcher->GetSceneObject().SetActive(true);
    }
}

TEST_F(WindowsSwitcherTest, AWindowGoneBeforeItsOpeningIsSkipped) {
    engine::CapturingSink log;
    machine->Push<game::WinState>();
    // Destroyed after the win but before the 1.5 s have passed, so the switcher finds its target
    // gone when the opening falls due. The wait of 2 s runs past that moment.
    world->DestroyImmediate(win);
    Wait(2.0f);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace gametest
