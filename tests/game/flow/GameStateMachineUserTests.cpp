/*
 * Drives a state machine by hand and checks which callbacks its users receive, and in what order.
 * Probes and plain subscribers write to one shared call log, the tests push states, and the log is
 * compared as a whole, so a missing, extra or misplaced call fails the test. The later tests vary
 * when users and machines appear and vanish, because a user may bind at its creation or only when
 * its machine is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/flow/GameStateMachine.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/frame/FrameTestSupport.h"

namespace gametest {
namespace {

using namespace game;

// Records each of the seven callbacks as "<name>.<callback>".
class UserProbe : public GameStateMachineUser {
public:
    // Only a pointer to the log is kept, so the log has to outlive the probe. It does here,
    // because the fixture's TearDown destroys the world, with its components, while the log member
    // still exists.
    UserProbe(Calls& calls, std::string name) : _calls(&calls), _name(std::move(name)) {}
    void OnGameRun() override { Record("run"); }
    void OnChest() override { Record("chest"); }
    void OnGamePause() override { Record("pause"); }
    void OnGameWin() override { Record("win"); }
    void OnGameLose() override { Record("lose"); }
    void OnPostgame() override { Record("postgame"); }
    void OnGameFinish() override { Record("finish"); }

private:
    void Record(const char* what) { _calls->push_back(_name + "." + what); }
    Calls* _calls;
    std::string _name;
};

class GameStateUserTest : public WorldTest {
protected:
    // The base SetUp goes first because it clears the resource registry; settings added before it
    // would be lost.
    void SetUp() override {
        WorldTest::SetUp();
        AddCoreSettings();
    }
    GameStateMachine& MakeMachine(const std::string& name = "Flow") {
        return engine::SceneObject::Create(name).AddComponent<GameStateMachine>();
    }
    UserProbe& MakeUser(const std::string& name) {
        return engine::SceneObject::Create(name).AddComponent<UserProbe>(calls, name);
    }
};

TEST_F(GameStateUserTest, EachStateReachesItsCallbackAndBothEndsReachFinish) {
    GameStateMachine& machine = MakeMachine();
    MakeUser("U");
    machine.Push<RunningState>();
    machine.Push<PauseState>();
    machine.Push<ChestState>();
    // One push of an end state yields two entries, "U.win" and then "U.finish". With two ends
    // among them, the seven pushes therefore leave nine entries.
    machine.Push<WinState>();
    machine.Push<RunningState>();
    machine.Push<LoseState>();
    machine.Push<SceneLoading>();
    EXPECT_EQ(calls, (Calls{"U.run", "U.pause", "U.chest", "U.win", "U.finish", "U.run", "U.lose", "U.finish",
                            "U.postgame"}));
}

TEST_F(GameStateUserTest, UsersAreCalledInBindingOrderEachFinishRightAfterItsOwnEnd) {
    GameStateMachine& machine = MakeMachine();
    MakeUser("U1");
    // This subscription sits between the two users on purpose: its entry must land after
    // everything U1 does for a state, including U1's finish, and before U2's first call.
    machine.On<WinState, LoseState>([this] { calls.push_back("subscriber"); });
    MakeUser("U2");
    // Subscribing to the base type hears each accepted state, so "base" also closes the
    // RunningState group, where "subscriber" is absent.
    machine.On<GameState>([this] { calls.push_back("base"); });

    machine.Push<WinState>();
    machine.Push<RunningState>();
    machine.Push<LoseState>();
    EXPECT_EQ(calls, (Calls{"U1.win", "U1.finish", "subscriber", "U2.win", "U2.finish", "base",  //
                            "U1.run", "U2.run", "base",                                          //
                            "U1.lose", "U1.finish", "subscriber", "U2.lose", "U2.finish", "base"}));
}

TEST_F(GameStateUserTest, UserWithoutAMachineInTheSceneGetsOneCreated) {
    UserProbe& user = MakeUser("U");
    GameStateMachine* machine = user.StateMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetSceneObject().GetName(), "GameStateMachine [created at runtime]");
    machine->Push<WinState>();
    EXPECT_EQ(calls, (Calls{"U.win", "U.finish"}));
}

TEST_F(GameStateUserTest, UserThatFoundNothingWhenCreatedBindsOnTheFirstRead) {
    // With creation on, the lookup could make a machine of its own and the user would not start
    // unbound.
    CoreSettings::Instance()->lazyRuntimeCreationEnabled = false;
    UserProbe& user = MakeUser("U");
    GameStateMachine& machine = MakeMachine();
    machine.Push<RunningState>();  // not bound yet: nothing reaches the user
    EXPECT_TRUE(calls.empty());

    // The first read finds the machine and binds; the second must not bind again, or the win below
    // would be logged twice.
    EXPECT_EQ(user.StateMachine(), &machine);
    EXPECT_EQ(user.StateMachine(), &machine);
    machine.Push<WinState>();
    EXPECT_EQ(calls, (Calls{"U.win", "U.finish"}));  // bound once
}

TEST_F(GameStateUserTest, UserCreatedAfterTheEndGetsNoCallbackButSeesTheEnd) {
    GameStateMachine& machine = MakeMachine();
    machine.Push<RunningState>();
    machine.Push<LoseState>();
    UserProbe& late = MakeUser("Late");
    EXPECT_TRUE(calls.empty());
    // Binding replays nothing, so a latecomer has to ask the machine's history, which still holds
    // the earlier LoseState.
    EXPECT_TRUE((late.StateMachine()->WasAny<WinState, LoseState>()));
}

TEST_F(GameStateUserTest, DestroyedUserIsNeverCalledBack) {
    GameStateMachine& machine = MakeMachine();
    UserProbe& gone = MakeUser("Gone");
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.AddComponent<UserProbe>(calls, "Part");
    MakeUser("Stays");
    // Both ways of going are covered: the component alone, then a whole object together with its
    // component. The third user shows that the others are still served.
    world->DestroyImmediate(&gone);
    world->DestroyImmediate(&holder);

    machine.Push<WinState>();
    EXPECT_EQ(calls, (Calls{"Stays.win", "Stays.finish"}));
}

TEST_F(GameStateUserTest, UserBindsToTheNextMachineOnceItsMachineIsGone) {
    GameStateMachine& first = MakeMachine("First");
    UserProbe& user = MakeUser("U");
    world->DestroyImmediate(&first.GetSceneObject());
    GameStateMachine& next = MakeMachine("Next");

    // The read comes before the push to give the user the occasion to look up the new machine and
    // bind to it.
    EXPECT_EQ(user.StateMachine(), &next);
    next.Push<RunningState>();
    EXPECT_EQ(calls, (Calls{"U.run"}));
}

}  // namespace
}  // namespace gametest
