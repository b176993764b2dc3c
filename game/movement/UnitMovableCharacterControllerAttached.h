#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/tasks/Task.h"
#include "game/units/UnitMovable.h"

namespace game {

// Moves the unit with its character controller along Direction at the unit's configured speed.
class UnitMovableCharacterControllerAttached final : public UnitMovable, public ITarnRun {
public:
    engine::Ref<engine::CharacterController> characterController;
    float gravity = 10.0f;   // downward units per second while moving
    bool useGravity = false;

    void StartMoving() { _isOn = true; }
    void StopMoving() { _isOn = false; }
    bool IsOn() const { return _isOn; }
    // A released stick (below 0.02) neither moves the unit nor pulls it down.
    bool IsMovingAllowed() const { return Direction().magnitude() >= 0.02f; }

    void OnSetup() override;
    void Run() override;

private:
    engine::Task StopOnDeathNextFrame();
    void Move();

    bool _isOn = true;
};

}  // namespace game
