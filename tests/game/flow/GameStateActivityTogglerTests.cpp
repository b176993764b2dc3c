/*
 * Checks how GameStateActivityToggler switches lists of objects when a state is pushed onto the
 * GameStateMachine it found. A push picks the list of that state, the toggler waits its delay, and
 * then it sets the targets active or inactive. A target with a Window waits that window's own
 * delay instead. The tests set the lists and delays, push a state and let time pass in quarter
 * seconds, so every delay used here is a multiple of 0.25.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateActivityToggler.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/Window.h"
#include "game/frame/FrameTestSupport.h"

namespace gametest {
namespace {

using namespace game;
using Targets = std::vector<engine::Ref<engine::SceneObject>>;

// The delays are real time: the game's clock is stopped throughout.
class TogglerTest : public WorldTest {
protected:
    // The machine is created before the toggler, so there is one to be found. A time scale of 0
    // stops the game's clock, so a delay counted in game time would never run out and the tests
    // would fail.
    void SetUp() override {
        WorldTest::SetUp();
        world->Clock().SetTimeScale(0.0f);
        machine = &engine::SceneObject::Create("Flow").AddComponent<GameStateMachine>();
        toggler = &engine::SceneObject::Create("Toggler").AddComponent<GameStateActivityToggler>();
    }
    // Sets the starting state explicitly, because a test can show a switch only from the opposite
    // state.
    static engine::SceneObject& Target(const std::string& name, bool active) {
        engine::SceneObject& target = engine::SceneObject::Create(name);
        target.SetActive(active);
        return target;
    }
    // Real seconds pass in steps of a quarter second.
    void Wait(float seconds) { Step(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }

    GameStateMachine* machine = nullptr;
    GameStateActivityToggler* toggler = nullptr;
};

TEST_F(TogglerTest, TargetsSwitchOnOnceTheDelayHasPassedInRealTime) {
    engine::SceneObject& a = Target("A", false);
    engine::SceneObject& b = Target("B", false);
    toggler->_delay = 0.5f;
    toggler->_onWin = {&a, &b};

    machine->Push<WinState>();
    // Half of the 0.5 s delay: nothing may have changed yet. The second quarter completes it.
    Wait(0.25f);
    EXPECT_FALSE(a.ActiveSelf() || b.ActiveSelf());
    Wait(0.25f);
    EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
}

// A win or a loss switches two lists, its own and the finish list, while RunningState switches one
// and SceneLoading none.
TEST_F(TogglerTest, EachStateShowsItsOwnListAndBothEndsShowTheFinishList) {
    struct Case {
        const char* pushed;
        std::vector<std::string> switched;
    };
    const Case cases[] = {
        {"RunningState", {"Running"}},
        {"WinState", {"Win", "Finish"}},
        {"LoseState", {"Lose", "Finish"}},
        {"SceneLoading", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushed);
        // Each case gets a fresh machine, so that its push is the first and no earlier state can
        // refuse it. The old machine is destroyed before the new toggler is created, which leaves
        // `flow` as the only one to find; the ASSERT below confirms it.
        auto& flow = engine::SceneObject::Create("Level").AddComponent<GameStateMachine>();
        world->DestroyImmediate(&machine->GetSceneObject());
        machine = &flow;
        auto& t = engine::SceneObject::Create("Toggler").AddComponent<GameStateActivityToggler>();
        // The order Running, Win, Lose, Finish is also the order in which the switched names are
        // collected, so the expected lists must follow it: "Win" before "Finish".
        std::vector<engine::SceneObject*> targets;
        for (const char* name : {"Running", "Win", "Lose", "Finish"}) targets.push_back(&Target(name, false));
        t._onRunning = {targets[0]};
        t._onWin = {targets[1]};
        t._onLose = {targets[2]};
        t._onGameFinish = {targets[3]};
        ASSERT_EQ(t.StateMachine(), &flow);

        const std::string pushed = c.pushed;
        if (pushed == "RunningState") flow.Push<RunningState>();
        if (pushed == "WinState") flow.Push<WinState>();
        if (pushed == "LoseState") flow.Push<LoseState>();
        if (pushed == "SceneLoading") flow.Push<SceneLoading>();
        Wait(0.25f);
        std::vector<std::string> switched;
        for (engine::SceneObject* target : targets)
            if (target->ActiveSelf()) switched.push_back(target->GetName());
        EXPECT_EQ(switched, c.switched);
        // The names are used again in the next case, so this case's targets are removed.
        for (engine::SceneObject* target : targets) world->DestroyImmediate(target);
    }
}

// The target starts active, and the same push that would otherwise switch it on now switches it
// off.
TEST_F(TogglerTest, WithToggleToActiveOffTargetsAreSwitchedOff) {
    engine::SceneObject& a = Target("A", true);
    toggler->_toggleToActive = false;
    toggler->_onRunning = {&a};

    machine->Push<RunningState>();
    Wait(0.25f);
    EXPECT_FALSE(a.ActiveSelf());
}

TEST_F(TogglerTest, MissingTargetsAreSkippedWithoutAFailure) {
    engine::CapturingSink log;
    engine::SceneObject& goneBefore = Target("GoneBefore", false);
    engine::SceneObject& goneWhileWaiting = Target("GoneWhileWaiting", false);
    engine::SceneObject& stays = Target("Stays", false);
    toggler->_delay = 0.5f;
    // Covers three ways a target can be missing: destroyed before the push, never set, and
    // destroyed during the delay. The living target comes last, so it is switched only if the
    // toggler goes on past all of them.
    toggler->_onWin = {&goneBefore, nullptr, &goneWhileWaiting, &stays};
    world->DestroyImmediate(&goneBefore);

    machine->Push<WinState>();
    // The push has already happened, so the toggler is waiting with this target on its list.
    world->DestroyImmediate(&goneWhileWaiting);
    Wait(0.5f);
    EXPECT_TRUE(stays.ActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
}

class WindowTest : public TogglerTest {};

TEST_F(WindowTest, WindowTargetWaitsItsOwnOpenDelayInsteadOfTheTogglers) {
    struct Case {
        float openDelay, togglerDelay;
    };
    // First case, window 1.5 and toggler 0.25: the window is still off at 1.25 and on at 1.5, when
    // the plain target has long been on. Second case, window 0.25 and toggler 1: the window is on
    // at 0.25, while the plain target is still off and follows later. Together they show that
    // neither the longer nor the shorter delay wins.
    for (const Case& c : {Case{1.5f, 0.25f}, Case{0.25f, 1.0f}}) {
        SCOPED_TRACE(c.openDelay);
        engine::SceneObject& window = Target("Window", false);
        window.AddComponent<Window>()._openDelay = c.openDelay;
        engine::SceneObject& plain = Target("Plain", false);
        toggler->_delay = c.togglerDelay;
        toggler->_onLose = {&window, &plain};

        machine->Push<LoseState>();
        // For an open delay of 0.25 this is Wait(0), which takes no step: the check then falls
        // right after the push.
        Wait(c.openDelay - 0.25f);
        EXPECT_FALSE(window.ActiveSelf());
        Wait(0.25f);
        EXPECT_TRUE(window.ActiveSelf());
        EXPECT_EQ(plain.ActiveSelf(), c.togglerDelay <= c.openDelay);  // the others keep the toggler's delay
        Wait(c.togglerDelay);
        EXPECT_TRUE(plain.ActiveSelf());

        // A loss can't follow a loss, so a RunningState goes between to let the next case push
        // again. It switches nothing, as its list is empty.
        machine->Push<RunningState>();
        world->DestroyImmediate(&window);
        world->DestroyImmediate(&plain);
    }
}

}  // namespace
}  // namespace gametest
