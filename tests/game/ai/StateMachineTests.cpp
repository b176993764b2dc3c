/*
 * Checks which transition the state machine takes, when it takes it, and in what order it calls
 * the states. The states append their calls to the fixture's log, so comparing it with an expected
 * list shows the order as well as any extra call. A typical test declares its transitions, enters
 * a first state with SetState and ticks the machine by hand. The log is cleared after SetState
 * where that first enter call would get in the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ai/LambdaState.h"
#include "game/ai/StateMachine.h"
#include "game/frame/FrameTestSupport.h"

namespace {

using game::LambdaState;
using game::StateMachine;

// A state that writes every call it gets into a shared log.
LambdaState Logged(gametest::Calls& log, const std::string& name, std::string commentary = {}) {
    // The name is copied into the callbacks, because the argument may be a temporary that is gone
    // after the return. The log is held by reference and has to outlive the state.
    return LambdaState([&log, name] { log.push_back(name + ".enter"); }, [&log, name] { log.push_back(name + ".tick"); },
                       [&log, name] { log.push_back(name + ".exit"); }, std::move(commentary));
}

// Another state class: its transitions live in a list of their own.
class OtherState final : public game::AIState {
public:
    explicit OtherState(gametest::Calls& log) : _log(log) {}
    void OnEnter() override { _log.push_back("other.enter"); }
    void Tick() override { _log.push_back("other.tick"); }
    void OnExit() override { _log.push_back("other.exit"); }

private:
    gametest::Calls& _log;
};

class StateMachineTest : public gametest::WorldTest {};

TEST_F(StateMachineTest, TransitionsOfOneClassAreSharedButOnlyTheCurrentStatesOwnCanFire) {
    LambdaState a = Logged(calls, "a"), b = Logged(calls, "b"), c = Logged(calls, "c");
    bool p = false, q = true;
    int pAsked = 0, qAsked = 0;
    StateMachine fsm(0.0f);
    fsm.AddTransition(a, b, [&] { ++pAsked; return p; });
    fsm.AddTransition(b, c, [&] { ++qAsked; return q; });
    fsm.SetState(a);
    calls.clear();

    // The three states are of one class and share one list, so both conditions are asked. The one
    // from a fails; the one from b holds but starts elsewhere, so a stays and is ticked.
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &a) << "B->C holds, but the machine is in A";
    EXPECT_EQ(calls, gametest::Calls{"a.tick"});
    EXPECT_EQ(pAsked, 1);
    EXPECT_EQ(qAsked, 1) << "the other state's condition is asked too, and dropped";

    p = true;
    q = false;
    calls.clear();
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_EQ(calls, (gametest::Calls{"a.exit", "b.enter", "b.tick"})) << "ticked in the step it was entered";
    EXPECT_EQ(qAsked, 1) << "A->B matched first: B->C was not asked";
}

TEST_F(StateMachineTest, AnAnyTransitionThatHoldsBlocksEveryOtherOne) {
    LambdaState a = Logged(calls, "a"), s = Logged(calls, "s");
    OtherState other(calls);
    bool toS = false;
    int ownAsked = 0;
    StateMachine fsm(0.0f);
    // Both ordinary conditions would hold if asked, one from the first state and one from the
    // state entered later. A count of 0 after three ticks shows that the any-transition shuts out
    // both.
    fsm.AddTransition(a, other, [&] { ++ownAsked; return true; });
    fsm.AddTransition(s, a, [&] { ++ownAsked; return true; });
    fsm.AddAnyTransition(s, [&] { return toS; });
    fsm.SetState(a);
    toS = true;
    calls.clear();
    for (int i = 0; i < 3; ++i) fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &s);
    EXPECT_EQ(calls, (gametest::Calls{"a.exit", "s.enter", "s.tick", "s.tick", "s.tick"}))
        << "re-choosing the current state is no change";
    EXPECT_EQ(ownAsked, 0);
}

TEST_F(StateMachineTest, AmongTransitionsFromOneStateTheFirstDeclaredWins) {
    LambdaState a = Logged(calls, "a"), b = Logged(calls, "b");
    OtherState other(calls);
    StateMachine fsm(0.0f);
    // Both conditions hold on the first tick, so the order of these two calls alone decides;
    // swapped, the machine would go to b.
    fsm.AddTransition(a, other, [] { return true; });
    fsm.AddTransition(a, b, [] { return true; });
    fsm.SetState(a);
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &other);
}

TEST_F(StateMachineTest, AStateWhoseClassHasNoTransitionsStaysUntilAnAnyTransition) {
    LambdaState a = Logged(calls, "a");
    OtherState other(calls);
    bool back = false;
    StateMachine fsm(0.0f);
    fsm.AddTransition(a, other, [] { return true; });
    fsm.AddAnyTransition(a, [&] { return back; });
    fsm.SetState(a);
    fsm.Tick();
    ASSERT_EQ(fsm.CurrentState(), &other);
    fsm.Tick();
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &other);
    back = true;
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &a);
}

TEST_F(StateMachineTest, SettingTheCurrentStateRunsNeitherExitNorEnter) {
    LambdaState a = Logged(calls, "a");
    StateMachine fsm(0.0f);
    fsm.SetState(a);
    fsm.SetState(a);
    EXPECT_EQ(calls, gametest::Calls{"a.enter"});
}

TEST_F(StateMachineTest, TheDecisionDelayHoldsAChangeBackAndItIsFoundAgainLater) {
    LambdaState a = Logged(calls, "a"), b = Logged(calls, "b");
    bool toB = false;
    int asked = 0;
    StateMachine fsm(1.0f);
    fsm.AddTransition(a, b, [&] { ++asked; return toB; });
    fsm.AddTransition(b, a, [] { return false; });
    Step(1, 0.1f);  // the last change at a time after 0
    fsm.SetState(a);
    const float changedAt = world->Clock().Time();

    Step(5, 0.1f);  // 0.5 s after the change
    toB = true;
    asked = 0;
    // Ticks fall at about 0.5, 0.6, 0.7, 0.8 and 0.9 s after the change. The bound of 0.95 lies
    // between two steps, so rounding in the summed clock neither adds nor drops a tick. The step
    // after the loop brings the clock to about 1.1 s, clearly past the delay.
    while (world->Clock().Time() < changedAt + 0.95f) {
        fsm.Tick();
        EXPECT_EQ(fsm.CurrentState(), &a) << "at " << world->Clock().Time() - changedAt << " s";
        Step(1, 0.1f);
    }
    EXPECT_GE(asked, 4) << "the condition is asked at every step meanwhile";
    Step(1, 0.1f);
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &b) << "taken once a second has passed";
}

TEST_F(StateMachineTest, WithoutDelayTwoChangesMayFollowInTwoSteps) {
    LambdaState a = Logged(calls, "a"), b = Logged(calls, "b");
    StateMachine fsm(0.0f);
    fsm.AddTransition(a, b, [] { return true; });
    fsm.AddTransition(b, a, [] { return true; });
    fsm.SetState(a);
    // The clock does not move between the two ticks: the first goes from a to b and the second
    // back to a at the same world time.
    fsm.Tick();
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), &a);
}

TEST_F(StateMachineTest, LambdaStateSkipsAbsentCallbacksAndTheShortFormHasOnlyATick) {
    int ticks = 0;
    LambdaState shortForm([&] { ++ticks; }, "walk");
    shortForm.OnEnter();
    shortForm.Tick();
    shortForm.OnExit();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(shortForm.Commentary(), "walk");
    LambdaState absent(nullptr, nullptr, nullptr, "");
    absent.OnEnter();
    absent.Tick();
    absent.OnExit();
    EXPECT_TRUE(absent.Commentary().empty());
}

}  // namespace
