#pragma once
#include <cstdint>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/units/UnitAnimator.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

// The dance at the end of a level: the weapon goes, the model turns to the camera, the dance plays.
class DancingOnGameState : public GameStateMachineUser {
public:
    static int32_t Dancing();

    engine::Ref<UnitAnimator> unitAnimator;
    engine::Ref<engine::AnimatorController> dancingController;
    engine::Ref<WeaponContainer> weaponContainer;
    float delay = 0.0f;  // scaled seconds before the dance

    void StartDancing();

protected:
    DancingOnGameState() = default;
    // The unit this dancer belongs to is alive (looked for among its ancestors).
    bool UnitIsAlive() const;

private:
    engine::Task DanceRoutine();
};

// Dances at a win, with the camera brought close.
class DancingOnGameWin final : public DancingOnGameState {
public:
    float cameraDistanceOnDancing = 3.0f;
    float cameraOffsetYOnDancing = 3.0f;

    // A spinning stand under the unit stops, so the dance faces the camera.
    void Start() override;
    void OnGameWin() override;

private:
    engine::Task WinRoutine();
};

// Taunts the player at a loss.
class DancingOnGameLose final : public DancingOnGameState {
public:
    void OnGameLose() override {
        if (UnitIsAlive()) StartDancing();
    }
};

}  // namespace game
