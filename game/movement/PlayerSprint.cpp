/*
 * Switches the unit between two speeds as left shift and its motion change. Init starts a task
 * that reads the regular speed a frame later and derives the sprint speed from it. Run waits for
 * that capture, then writes one of the two speeds.
 */
#include "game/movement/PlayerSprint.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"

namespace game {

void PlayerSprint::Init() { engine::TaskScheduler::Run(CaptureSpeedsNextFrame()); }

engine::Task PlayerSprint::CaptureSpeedsNextFrame() {
    // The object may be destroyed during the wait; the Ref lets the resumed task notice that
    // before it touches a member.
    const engine::Ref<PlayerSprint> self(this);
    co_await engine::NextFrame{};
    if (!self) co_return;
    regularSpeed = firstPersonMovable->Speed();
    effectedSpeed = regularSpeed * speedMultiplier;
    _speedsCaptured = true;
}

void PlayerSprint::Run() {
    // Before the capture the stop step would write a speed of 0, which the capture would then keep for good.
    if (!_speedsCaptured) return;
    UnitFirstPersonMovable& movable = *firstPersonMovable;
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftShift) && movable.IsMoving()) {
        movable.SetSpeed(effectedSpeed);
        OnSprintStarted.Invoke();
    }
    // Stopping ends the sprint even with shift still down, and moving again then needs a new key
    // press.
    if (engine::Input::GetKeyUp(engine::KeyCode::LeftShift) || !movable.IsMoving()) {
        movable.SetSpeed(regularSpeed);
        OnSprintEnded.Invoke();
    }
}

RANKFIRE_COMPONENT(PlayerSprint) {
    t.Field("firstPersonMovable", &PlayerSprint::firstPersonMovable).Field("speedMultiplier", &PlayerSprint::speedMultiplier);
}

}  // namespace game
