#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/tasks/Task.h"
#include "game/frame/TarnCache.h"
#include "game/units/Unit.h"

namespace game {

// Turns the unit's model to face the stick; a released stick keeps the last facing.
class UnitJoystickModelDirection final : public TarnCache, public ITarnInit, public ITarnRun {
public:
    engine::Ref<game::Unit> unit;
    bool isOn = true;

    // Waits a frame so that the unit and the stick are in place.
    void Init() override;
    void Run() override;

private:
    engine::Task InitNextFrame();

    engine::Ref<engine::Transform> _unitModelTransform;
    engine::Ref<engine::Joystick> _playerJoystick;
    engine::Vector3 _forward = engine::Vector3::zero();
    bool _installed = false;
};

}  // namespace game
