#pragma once
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "game/frame/TarnCache.h"
#include "game/movement/UnitMovableCharacterControllerAttached.h"

namespace game {

// Turns the on-screen stick into the unit's world direction: stick up is world +Z.
class UnitJoystickMoveDirection final : public TarnCache, public ITarnInit, public ITarnRun {
public:
    engine::Ref<UnitMovableCharacterControllerAttached> unitMovable;
    bool isOn = true;

    void Init() override;
    void Run() override;

private:
    engine::Ref<engine::Joystick> _joystick;
    engine::Vector3 _unitDirection = engine::Vector3::zero();
};

}  // namespace game
