/*
 * Turns walking, running and standing into one float on the animator found at or below this
 * object. Each request passes through AnimateMovementTo, so a missing animator is dealt with in
 * one place.
 */
#include "game/ai/AIBotsAnimator.h"

#include "engine/content/TypeRegistry.h"
#include "game/ai/GeneralAISettings.h"

namespace game {

namespace {

int32_t MovementId() {
    // The name is hashed on the first call only and the id is shared by every enemy.
    static const int32_t id = engine::Animator::StringToHash("Movement");
    return id;
}

const GeneralAISettings::Animator& Factors() { return GeneralAISettings::Require().animator; }

}  // namespace

void AIBotsAnimator::Awake() {
    GameStateMachineUser::Awake();
    _animator = GetSceneObject().GetComponentInChildren<engine::Animator>();
}

void AIBotsAnimator::OnEnable() { SetToWalking(); }

void AIBotsAnimator::OnGameFinish() { SetToStop(); }

void AIBotsAnimator::SetToWalking() { AnimateMovementTo(Factors().wanderAnimatorMovementFactor); }

// A negative direction flips the sign: a factor of 0.8 with direction -1 gives -0.8.
void AIBotsAnimator::SetToRunning(float direction) { AnimateMovementTo(Factors().huntAnimatorMovementFactor * direction); }

void AIBotsAnimator::SetToStop() { AnimateMovementTo(0.0f); }

void AIBotsAnimator::AnimateMovementTo(float value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(MovementId(), value);
}

RANKFIRE_COMPONENT(AIBotsAnimator) {}

}  // namespace game
