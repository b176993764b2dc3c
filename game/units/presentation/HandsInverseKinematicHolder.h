#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "game/frame/SmartScript.h"

namespace game {

// Puts the model's hands on the held weapon's grips at each inverse-kinematics pass.
class HandsInverseKinematicHolder : public SmartScript {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    bool ikOn = false;
    bool allowKinematic = false;

    void OnEnable() override;
    void OnDisable() override { _onIK.Reset(); }
    // An absent argument leaves that hand's target as it is.
    void SetTargets(engine::Transform* forLeftHand, engine::Transform* forRightHand);
    void OnAnimatorIK();

private:
    engine::Subscription _onIK;
};

}  // namespace game
