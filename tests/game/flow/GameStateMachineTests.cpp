/*
 * Checks GameStateMachine, which keeps a history of pushed states and tells subscribers about each
 * new one. Push compares the new state with the last one, then either logs a refusal or adds the
 * state, runs its Action and notifies subscribers of its exact type, then those of GameState.
 * PushSafely skips the Action, refuses without a log line and throws on an empty history. Most
 * tests subscribe callbacks that write into a shared list, `calls`, so one comparison covers both
 * which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/FrameTestSupport.h"

namespace gametest {
namespace {

using namespace game;
using Names = std::vector<std::string>;

// Lets the table name states by string. The names must equal those PushedStatesNames returns,
// since the tests compare the two directly. An unknown name throws, so a misspelt row fails
// instead of testing nothing.
std::unique_ptr<GameState> MakeState(const std::string& name) {
    if (name == "RunningState") return std::make_unique<RunningState>();
    if (name == "WinState") return std::make_unique<WinState>();
    if (name == "LoseState") return std::make_unique<LoseState>();
    if (name == "SceneLoading") return std::make_unique<SceneLoading>();
    if (name == "PauseState") return std::make_unique<PauseState>();
    if (name == "ChestState") return std::make_unique<ChestState>();
    throw std::invalid_argument(name);
}

class GameStateMachineTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        machine = &engine::SceneObject::Create("Flow").AddComponent<GameStateMachine>();
    }
    // The entry is copied into the callback, so it outlives this call; the fixture is held by
    // pointer and has to live as long as the machine may call back.
    std::function<void()> Recorder(std::string entry) {
        return [this, entry] { calls.push_back(entry); };
    }
    GameStateMachine* machine = nullptr;
};

// One row of the rules: the states already pushed, the state to try next and whether it may
// follow.
struct PushCase {
    Names history;
    std::string next;
    bool accepted;
};
// GoogleTest finds this by its name and argument type and uses it to describe a failing row, for
// example "WinState, LoseState refused". It has to stay in the namespace of PushCase to be found.
void PrintTo(const PushCase& c, std::ostream* os) {
    for (const std::string& s : c.history) *os << s << ", ";
    *os << c.next << (c.accepted ? " accepted" : " refused");
}

class GameStatePushRulesTest : public GameStateMachineTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(GameStatePushRulesTest, PushIsAcceptedOrRefusedWithAnErrorByTheCurrentState) {
    const PushCase& c = GetParam();
    for (const std::string& name : c.history) machine->Push(MakeState(name));
    // The history goes through the checked Push too, so a row whose own history breaks a rule
    // stops here instead of giving a misleading result.
    ASSERT_EQ(machine->PushedStatesNames(), c.history);
    // Subscribed after the history is in place, so only the push under test can be recorded. The
    // log is captured from here on for the same reason.
    machine->On<GameState>(Recorder("notified"));
    engine::CapturingSink log;

    machine->Push(MakeState(c.next));
    Names expected = c.history;
    if (c.accepted) {
        expected.push_back(c.next);
        EXPECT_EQ(calls, (Calls{"notified"}));
        EXPECT_TRUE(log.Errors().empty());
    } else {
        EXPECT_TRUE(calls.empty());
        // A refusal leaves three traces to check: no notification, one error naming both states,
        // and an unchanged history.
        EXPECT_EQ(log.Errors(), (Names{c.next + " can't go after " + c.history.back()}));
    }
    EXPECT_EQ(machine->PushedStatesNames(), expected);
}

// The rows show four rules: an empty history accepts a state, a state can't follow itself, a win
// and a loss can't follow each other directly, and nothing follows SceneLoading. Only the last
// state counts: after RunningState, WinState, RunningState a LoseState is accepted, although a win
// lies further back. A new state type with rules of its own needs its rows here and its name in
// MakeState.
const PushCase kPushCases[] = {
    {{}, "WinState", true},
    {{}, "SceneLoading", true},
    {{"WinState"}, "WinState", false},
    {{"RunningState"}, "RunningState", false},
    {{"PauseState"}, "PauseState", false},
    {{"WinState"}, "LoseState", false},
    {{"LoseState"}, "WinState", false},
    {{"WinState"}, "RunningState", true},
    {{"LoseState"}, "RunningState", true},
    {{"RunningState", "WinState", "RunningState"}, "LoseState", true},
    {{"RunningState"}, "PauseState", true},
    {{"PauseState"}, "ChestState", true},
    {{"RunningState"}, "SceneLoading", true},
    {{"WinState"}, "SceneLoading", true},
    {{"LoseState"}, "SceneLoading", true},
    {{"SceneLoading"}, "RunningState", false},
    {{"SceneLoading"}, "WinState", false},
    {{"SceneLoading"}, "LoseState", false},
    {{"SceneLoading"}, "PauseState", false},
    {{"SceneLoading"}, "ChestState", false},
    {{"SceneLoading"}, "SceneLoading", false},
};
INSTANTIATE_TEST_SUITE_P(GameStatePushRules, GameStatePushRulesTest, ::testing::ValuesIn(kPushCases));

// A state whose Action hook is observable.
class ScriptedState : public GameState {
public:
    // Keeps a pointer to the caller's list, which must outlive the state; the machine owns the
    // state after the push.
    explicit ScriptedState(Calls& calls) : _calls(&calls) {}
    void Action() override { _calls->push_back("action"); }

private:
    Calls* _calls;
};

// The base subscriber is added first and still runs last, so the order comes from the type and not
// from the order of subscribing. The WinState subscriber must stay silent.
TEST_F(GameStateMachineTest, PushRunsTheActionThenNotifiesTheExactTypeThenTheBaseType) {
    machine->On<GameState>(Recorder("base"));
    machine->On<ScriptedState>(Recorder("exact"));
    machine->On<WinState>(Recorder("win"));

    machine->Push(std::make_unique<ScriptedState>(calls));
    EXPECT_EQ(calls, (Calls{"action", "exact", "base"}));
}

TEST_F(GameStateMachineTest, PushSafelySkipsTheActionAndRefusesSilently) {
    machine->On<GameState>(Recorder("base"));
    machine->On<ScriptedState>(Recorder("exact"));
    machine->Push<RunningState>();
    // Drops the "base" entry that the RunningState push has just recorded.
    calls.clear();
    engine::CapturingSink log;

    // Subscribers are notified as with Push, but "action" is missing from the list.
    machine->PushSafely(std::make_unique<ScriptedState>(calls));
    EXPECT_EQ(calls, (Calls{"exact", "base"}));
    machine->PushSafely<LoseState>();
    machine->PushSafely<WinState>();  // cannot follow a loss: nothing, not even a log line
    EXPECT_EQ(machine->PushedStatesNames(), (Names{"RunningState", "ScriptedState", "LoseState"}));
    // Lines, not just Errors: the refused win may leave no log output of any kind.
    EXPECT_TRUE(log.Lines().empty());
}

// Push accepts a first state, PushSafely does not. The failure must come before the history or a
// subscriber is touched, so both are checked after the catch.
TEST_F(GameStateMachineTest, PushSafelyOnAnEmptyHistoryFails) {
    machine->On<GameState>(Recorder("base"));
    try {
        machine->PushSafely<WinState>();
        ADD_FAILURE() << "no failure";
    } catch (const engine::Failure& e) {
        EXPECT_STREQ(e.what(), "WinState can't be the first!");
    }
    EXPECT_TRUE(machine->IsEmpty());
    EXPECT_TRUE(calls.empty());
}

// RunningState is pushed twice with a win between, so Count must look through the whole history:
// 2, 1 and 0 for running, win and loss.
TEST_F(GameStateMachineTest, QueriesAnswerForTheWholeHistoryByExactType) {
    EXPECT_TRUE(machine->IsEmpty());
    EXPECT_EQ(machine->Last(), nullptr);
    EXPECT_TRUE(machine->PushedStatesNames().empty());

    machine->Push<RunningState>();
    machine->Push<WinState>();
    machine->Push<RunningState>();
    EXPECT_FALSE(machine->IsEmpty());
    EXPECT_EQ(machine->Count<RunningState>(), 2);
    EXPECT_EQ(machine->Count<WinState>(), 1);
    EXPECT_EQ(machine->Count<LoseState>(), 0);
    EXPECT_TRUE(machine->Was<WinState>());
    EXPECT_FALSE(machine->Was<LoseState>());
    // Both orders are tried, so a match is found whether it is the first type or the last. The
    // extra parentheses keep the comma between the template arguments from splitting the macro's
    // argument.
    EXPECT_TRUE((machine->WasAny<WinState, LoseState>()));
    EXPECT_TRUE((machine->WasAny<LoseState, WinState>()));
    EXPECT_FALSE((machine->WasAny<LoseState, SceneLoading>()));
    ASSERT_NE(machine->Last(), nullptr);
    EXPECT_TRUE(machine->Last()->Is<RunningState>());
    EXPECT_EQ(machine->PushedStatesNames(), (Names{"RunningState", "WinState", "RunningState"}));
}

// A subclass is a state of its own: it is not a WinState for exact-type tests and notifications.
class LateWin : public WinState {};

// A WinState can't follow a WinState, but LateWin can, because the rule compares exact types as
// well. Its push runs "lateWin" alone, and the count of WinState stays at 1.
TEST_F(GameStateMachineTest, StatesAreMatchedByTheirExactType) {
    machine->On<WinState>(Recorder("win"));
    machine->On<LateWin>(Recorder("lateWin"));
    machine->Push<WinState>();
    machine->Push<LateWin>();

    EXPECT_EQ(calls, (Calls{"win", "lateWin"}));
    EXPECT_EQ(machine->Count<WinState>(), 1);
    EXPECT_EQ(machine->Last()->ToString(), "LateWin");
    EXPECT_TRUE(machine->Last()->Is<LateWin>());
    EXPECT_FALSE(machine->Last()->Is<WinState>());
}

// One callback serves three types. The pushes run, win, run, loss, loading give run, end, run,
// end, end: once for each matching push, not once for all.
TEST_F(GameStateMachineTest, OneActionSubscribedToSeveralTypesRunsOnEachOfThem) {
    machine->On<WinState, LoseState, SceneLoading>(Recorder("end"));
    machine->On<RunningState>(Recorder("run"));
    machine->Push<RunningState>();
    machine->Push<WinState>();
    machine->Push<RunningState>();
    machine->Push<LoseState>();
    machine->Push<SceneLoading>();
    EXPECT_EQ(calls, (Calls{"run", "end", "run", "end", "end"}));
}

// The throwing subscriber sits between two others of its type, with a base one after them. All
// three must still run, and the exception may not leave Push.
TEST_F(GameStateMachineTest, FailingSubscriberIsLoggedAndDoesNotStopTheOthers) {
    engine::CapturingSink log;
    machine->On<WinState>(Recorder("first"));
    machine->On<WinState>([] { throw engine::Failure("subscriber broke"); });
    machine->On<WinState>(Recorder("third"));
    machine->On<GameState>(Recorder("base"));

    EXPECT_NO_THROW(machine->Push<WinState>());
    EXPECT_EQ(calls, (Calls{"first", "third", "base"}));
    ASSERT_EQ(log.Errors().size(), 1u);
    // Searched for rather than compared, as the log line may hold more than the message itself.
    EXPECT_NE(log.Errors()[0].find("subscriber broke"), std::string::npos);
}

// The second argument of On is an owner object, the third a guard component; once either is gone
// the callback must not run. The dead subscribers stand before and between the living A and B, so
// dropping one must not make the machine skip its neighbour.
TEST_F(GameStateMachineTest, SubscribersWhoseGuardOrOwnerIsGoneAreDroppedAndTheNextOnesStillRun) {
    class Guard : public engine::Component {};
    auto& guardOnly = engine::SceneObject::Create("GuardOnly").AddComponent<Guard>();
    engine::SceneObject& owner = engine::SceneObject::Create("Owner");
    engine::SceneObject& guardObject = engine::SceneObject::Create("GuardObject");
    auto& guardWithObject = guardObject.AddComponent<Guard>();

    machine->On<WinState>(Recorder("gone:guard"), nullptr, &guardOnly);
    machine->On<WinState>(Recorder("A"));
    machine->On<WinState>(Recorder("gone:owner"), &owner);
    // Here the guard goes because its whole object is destroyed, while `guardOnly` is destroyed as
    // a component and its object stays.
    machine->On<WinState>(Recorder("gone:guardObject"), nullptr, &guardWithObject);
    machine->On<WinState>(Recorder("B"));
    world->DestroyImmediate(&guardOnly);
    world->DestroyImmediate(&owner);
    world->DestroyImmediate(&guardObject);

    // The second win shows that the list is still sound after the dropping. A RunningState goes
    // between because a win can't follow a win.
    machine->Push<WinState>();
    machine->Push<RunningState>();
    machine->Push<WinState>();
    EXPECT_EQ(calls, (Calls{"A", "B", "A", "B"}));
}

// A push made inside a callback runs to its end first: "run.1" pushes the win, which gives "win"
// and "base:WinState", and only then does the outer push go on with "run.2" and its own base call.
// That last call also reads WinState, because Last() answers from the history as it is now and not
// from the state being announced.
TEST_F(GameStateMachineTest, PushFromACallbackIsHandledBeforeTheOuterNotificationGoesOn) {
    machine->On<RunningState>([this] {
        calls.push_back("run.1");
        machine->Push<WinState>();
    });
    machine->On<RunningState>(Recorder("run.2"));
    machine->On<WinState>(Recorder("win"));
    machine->On<GameState>([this] { calls.push_back("base:" + machine->Last()->ToString()); });

    machine->Push<RunningState>();
    EXPECT_EQ(calls, (Calls{"run.1", "win", "base:WinState", "run.2", "base:WinState"}));
    EXPECT_EQ(machine->PushedStatesNames(), (Names{"RunningState", "WinState"}));
}

TEST_F(GameStateMachineTest, StartStateRunningIsPushedBeforeTheFirstFrame) {
    struct Case {
        CommonGameState start;
        Names expected;
    };
    // The machine is still empty right after activation; the start state arrives with the first
    // step. None leaves the history empty even then.
    for (const Case& c : {Case{CommonGameState::Running, {"RunningState"}}, Case{CommonGameState::None, {}}}) {
        engine::SceneObject& flow = Inactive("Level");
        auto& levelMachine = flow.AddComponent<GameStateMachine>();
        levelMachine._startState = c.start;
        flow.SetActive(true);
        EXPECT_TRUE(levelMachine.IsEmpty());
        Step();
        EXPECT_EQ(levelMachine.PushedStatesNames(), c.expected);
    }
}

// The second tap tells which push is behind the key: the checked Push logs its refusal of a win
// after a win, where PushSafely would stay silent.
TEST_F(GameStateMachineTest, SpaceKeyPushesAWinThroughTheCheckedPush) {
    engine::Input& keys = MakeInput();
    engine::CapturingSink log;
    machine->Push<RunningState>();
    Step();

    keys.TapKey(engine::KeyCode::Space);
    Step();
    EXPECT_EQ(machine->PushedStatesNames(), (Names{"RunningState", "WinState"}));
    Step();  // the key went down once: no further push
    keys.TapKey(engine::KeyCode::Space);
    Step();
    EXPECT_EQ(machine->PushedStatesNames(), (Names{"RunningState", "WinState"}));
    EXPECT_EQ(log.Errors(), (Names{"WinState can't go after WinState"}));
}

}  // namespace
}  // namespace gametest
