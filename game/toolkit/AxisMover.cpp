/*
 * Shifts the object each frame by axis, speed and frame time. The axis is not normalised here: (0,
 * 0, 2) at speed 3 covers 6 units a second.
 */
#include "game/toolkit/AxisMover.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void AxisMover::Update() {
    if (canMove) GetTransform().Translate(_axis * (_speed * engine::Time::deltaTime()));
}

RANKFIRE_COMPONENT(AxisMover) {
    t.Field("_speed", &AxisMover::_speed).Field("_axis", &AxisMover::_axis).Field("canMove", &AxisMover::canMove);
}

}  // namespace game
