/*
 * Applies a flag or a push to a ragdoll by walking its list of bodies. Waking imposes the
 * container's two flags on them; later switches write to the bodies and leave the container's
 * flags as they were.
 */
#include "game/units/RigidbodiesContainer.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void RigidbodiesContainer::Awake() {
    SetKinematic(isKinematic);
    SetGravity(useGravity);
}

void RigidbodiesContainer::AddForce(engine::Vector3 direction, float power, engine::ForceMode mode) {
    // Each bone gets the full force, not a share: direction (0, 1, 0) with power 5 gives every
    // bone (0, 5, 0).
    for (auto& body : rigidbodies)
        if (engine::Rigidbody* b = body.Get()) b->AddForce(direction * power, mode);
}

// Bones of a skin that went away are skipped rather than failing the whole ragdoll.
void RigidbodiesContainer::SetKinematic(bool value) {
    for (auto& body : rigidbodies)
        if (engine::Rigidbody* b = body.Get()) b->isKinematic = value;
}

void RigidbodiesContainer::SetGravity(bool value) {
    for (auto& body : rigidbodies)
        if (engine::Rigidbody* b = body.Get()) b->useGravity = value;
}

RANKFIRE_COMPONENT(RigidbodiesContainer) {
    t.Field("isKinematic", &RigidbodiesContainer::isKinematic)
        .Field("useGravity", &RigidbodiesContainer::useGravity)
        .Field("rigidbodies", &RigidbodiesContainer::rigidbodies);
}

}  // namespace game
