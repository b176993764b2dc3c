#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Drives the enemy animator's "Movement" parameter: walking, running or standing.
class AIBotsAnimator final : public GameStateMachineUser {
public:
    void Awake() override;
    void OnEnable() override;
    void OnGameFinish() override;

    void SetToWalking();
    // The hunting run, scaled by direction (1 forward).
    void SetToRunning(float direction);
    void SetToStop();
    // Nothing when the object tree holds no animator.
    void AnimateMovementTo(float value);

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
