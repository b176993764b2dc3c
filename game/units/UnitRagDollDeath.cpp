/*
 * Hands a dying unit over to physics in a single call: animation off, bones freed, an optional
 * push, navigation off, then a delayed destroy. It does not use the pool.
 */
#include "game/units/UnitRagDollDeath.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"

namespace game {

void UnitRagDollDeath::OnUnitDeath() {
    game::Unit& unit = *GetUnit();
    // Goes off first so that it stops posing the bones that physics is about to move.
    if (engine::Animator* animator = unit.unitAnimator->AnimatorComponent.Get()) animator->SetEnabled(false);
    RigidbodiesContainer& bones = *rigidbodiesContainer;
    // Must come before the push, since kinematic bodies do not respond to forces.
    bones.DisableKinematic();
    bones.EnableGravity();
    // forceDirection is read only when a push is wanted, so it may stay unset otherwise.
    if (forcePower > 0.0f && applyForce) bones.AddForce(forceDirection->GetValue(), forcePower, forceMode);
    if (auto* agent = unit.GetSceneObject().GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    engine::World::Current().Destroy(&unit.GetSceneObject(), delayUntilDespawn);
}

RANKFIRE_COMPONENT(UnitRagDollDeath) {
    t.Base<UnitDeath>()
        .Field("forceMode", &UnitRagDollDeath::forceMode)
        .Field("forcePower", &UnitRagDollDeath::forcePower)
        .Field("forceDirection", &UnitRagDollDeath::forceDirection)
        .Field("applyForce", &UnitRagDollDeath::applyForce)
        .Field("delayUntilDespawn", &UnitRagDollDeath::delayUntilDespawn)
        .Field("rigidbodiesContainer", &UnitRagDollDeath::rigidbodiesContainer);
}

}  // namespace game
