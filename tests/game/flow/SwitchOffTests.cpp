/*
 * Checks that a switch-off component deactivates its object at the configured moment and leaves it
 * active otherwise. Each table row names a configured moment, one state to push and the expected
 * activity; the single test body runs once per row on a new machine and target.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/flow/GameStateMachine.h"
#include "game/flow/SwitchOff.h"
#include "game/frame/FrameTestSupport.h"

namespace gametest {
namespace {

using game::SwitchOff;

struct SwitchCase {
    SwitchOff::GameState on;
    const char* pushed;
    bool staysActive;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of SwitchCase.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << "on " << static_cast<int>(c.on) << ", " << c.pushed << (c.staysActive ? ": stays on" : ": goes off");
}

class SwitchOffTest : public WorldTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOffTest, ObjectGoesOffOnlyAtTheChosenMoment) {
    const SwitchCase& c = GetParam();
    auto& machine = engine::SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    // The moment is set after the component is added, so the test also relies on it being read
    // when a state arrives rather than at creation.
    target.AddComponent<SwitchOff>()._on = c.on;

    const std::string pushed = c.pushed;
    if (pushed == "RunningState") machine.Push<game::RunningState>();
    if (pushed == "WinState") machine.Push<game::WinState>();
    if (pushed == "LoseState") machine.Push<game::LoseState>();
    if (pushed == "SceneLoading") machine.Push<game::SceneLoading>();
    // Guards the rows that expect no change: a misspelt name or a refused push would leave the
    // target active and let them pass for nothing.
    ASSERT_EQ(machine.PushedStatesNames(), (std::vector<std::string>{pushed}));
    EXPECT_EQ(target.ActiveSelf(), c.staysActive);
}

using S = SwitchOff::GameState;
// GameFinish covers both ends: its rows go off on WinState and on LoseState but stay on for
// RunningState and SceneLoading. Win and Lose each get the opposite end as their negative case.
INSTANTIATE_TEST_SUITE_P(SwitchOffMoments, SwitchOffTest,
                         ::testing::Values(SwitchCase{S::Running, "RunningState", false},
                                           SwitchCase{S::Running, "WinState", true},
                                           SwitchCase{S::Win, "WinState", false},
                                           SwitchCase{S::Win, "LoseState", true},
                                           SwitchCase{S::Lose, "LoseState", false},
                                           SwitchCase{S::Lose, "WinState", true},
                                           SwitchCase{S::GameFinish, "WinState", false},
                                           SwitchCase{S::GameFinish, "LoseState", false},
                                           SwitchCase{S::GameFinish, "RunningState", true},
                                           SwitchCase{S::GameFinish, "SceneLoading", true}));

}  // namespace
}  // namespace gametest
