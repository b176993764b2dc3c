/*
 * Init fetches the joystick, and each Run passes its direction to the mover: a stick of (0.6, 0.8)
 * becomes (0.6, 0, 0.8). A centred stick is passed on too, so a release zeroes the direction.
 */
#include "game/movement/UnitJoystickMoveDirection.h"

#include "engine/content/TypeRegistry.h"
#include "game/frame/Refs.h"

namespace game {

void UnitJoystickMoveDirection::Init() { _joystick = Refs::Get<engine::Joystick>(); }

void UnitJoystickMoveDirection::Run() {
    // While off, the mover keeps the direction it last had.
    if (!isOn) return;
    const engine::Vector2 stick = _joystick->Direction();
    _unitDirection = {stick.x, 0.0f, stick.y};
    unitMovable->SetDirection(_unitDirection);
}

RANKFIRE_COMPONENT(UnitJoystickMoveDirection) {
    t.Field("unitMovable", &UnitJoystickMoveDirection::unitMovable).Field("isOn", &UnitJoystickMoveDirection::isOn);
}

}  // namespace game
