/*
 * Filters trigger and collision contacts by InteractionType and passes the other object to
 * CheckInteraction. Each handler turns away only the opposite kind, so Both gets through either
 * one.
 */
#include "game/rules/OnceObjectInteractorBase.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void OnceObjectInteractorBase::OnTriggerEnter(engine::Collider& other) {
    // The enum needs its game:: prefix because the method of the same name hides it here.
    if (InteractionType() == game::InteractionType::Collision) return;
    CheckInteraction(other.GetSceneObject());
}

void OnceObjectInteractorBase::OnCollisionEnter(const engine::Collision& collision) {
    if (InteractionType() == game::InteractionType::Trigger) return;
    CheckInteraction(collision.collider->GetSceneObject());
}

RANKFIRE_ABSTRACT(OnceObjectInteractorBase) { t.Field("isObjectInside", &OnceObjectInteractorBase::isObjectInside); }

}  // namespace game
