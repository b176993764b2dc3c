/*
 * Pins a character's hands to target transforms by answering the animator's IK callback, which
 * sets weights and poses for each hand in turn.
 */
#include "game/units/presentation/HandsInverseKinematicHolder.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void HandsInverseKinematicHolder::OnEnable() {
    // With no animator at this point nothing is bound, and one assigned later is picked up only at
    // the next enable.
    if (engine::Animator* a = animator.Get()) _onIK.Bind(*a, a->OnAnimatorIK, this, [this] { OnAnimatorIK(); });
}

void HandsInverseKinematicHolder::SetTargets(engine::Transform* forLeftHand, engine::Transform* forRightHand) {
    // Null means keep the current target, so one hand can be changed alone.
    if (forLeftHand != nullptr) leftHandTarget = forLeftHand;
    if (forRightHand != nullptr) rightHandTarget = forRightHand;
}

void HandsInverseKinematicHolder::OnAnimatorIK() {
    engine::Animator* a = animator.Get();
    // Switching allowKinematic off leaves the weights as they were, while switching ikOn off
    // writes them as 0.
    if (!allowKinematic || a == nullptr) return;
    const float weight = ikOn ? 1.0f : 0.0f;
    const auto place = [&](engine::AvatarIKGoal goal, const engine::Transform* target) {
        if (target == nullptr) return;
        a->SetIKPositionWeight(goal, weight);
        a->SetIKRotationWeight(goal, weight);
        // The weight is exactly 0 or 1, so the comparison is exact; at 0 the goal has no pull and
        // needs no pose.
        if (weight == 0.0f) return;
        a->SetIKPosition(goal, target->Position());
        a->SetIKRotation(goal, target->Rotation());
    };
    place(engine::AvatarIKGoal::RightHand, rightHandTarget.Get());
    place(engine::AvatarIKGoal::LeftHand, leftHandTarget.Get());
}

RANKFIRE_COMPONENT(HandsInverseKinematicHolder) {
    t.Field("animator", &HandsInverseKinematicHolder::animator)
        .Field("rightHandTarget", &HandsInverseKinematicHolder::rightHandTarget)
        .Field("leftHandTarget", &HandsInverseKinematicHolder::leftHandTarget)
        .Field("ikOn", &HandsInverseKinematicHolder::ikOn)
        .Field("allowKinematic", &HandsInverseKinematicHolder::allowKinematic);
}

}  // namespace game
