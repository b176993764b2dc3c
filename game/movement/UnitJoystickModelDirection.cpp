/*
 * One frame after Init a task looks up the joystick and the unit's model transform and sets a
 * flag; until then Run does nothing. After that Run maps the stick's x and y to world x and z as
 * the model's forward.
 */
#include "game/movement/UnitJoystickModelDirection.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/frame/Refs.h"

namespace game {

void UnitJoystickModelDirection::Init() { engine::TaskScheduler::Run(InitNextFrame()); }

engine::Task UnitJoystickModelDirection::InitNextFrame() {
    const engine::Ref<UnitJoystickModelDirection> self(this);
    co_await engine::NextFrame{};
    // The component may be destroyed during the wait, so this comes before any member is touched.
    if (!self) co_return;
    _playerJoystick = Refs::Get<engine::Joystick>();
    _unitModelTransform = unit->modelTransform;
    _installed = true;
}

void UnitJoystickModelDirection::Run() {
    if (!_installed || !isOn) return;
    const engine::Vector2 stick = _playerJoystick->Direction();
    // A zero vector has no direction to face; the squared limit equals a stick length of 0.00001.
    if (stick.sqrMagnitude() < 1e-10f) return;
    _forward = {stick.x, 0.0f, stick.y};
    _unitModelTransform->SetForward(_forward);
}

RANKFIRE_COMPONENT(UnitJoystickModelDirection) {
    t.Field("unit", &UnitJoystickModelDirection::unit).Field("isOn", &UnitJoystickModelDirection::isOn);
}

}  // namespace game
