/*
 * Keeps the list of a ragdoll's bodies and offers on and off switches for their physics flags,
 * which pass through two private setters.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// The bones of a unit's ragdoll, switched together. They rest with the container's flags until death.
class RigidbodiesContainer : public engine::Component {
public:
    // Starting values that Awake writes to the bodies; the switches do not update them.
    bool isKinematic = false;
    bool useGravity = false;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    void Awake() override;

    // Replaces the list without touching flags: bodies handed over after Awake keep their own
    // until a switch is called.
    void SetRigidbodies(std::vector<engine::Ref<engine::Rigidbody>> bodies) { rigidbodies = std::move(bodies); }
    void EnableKinematic() { SetKinematic(true); }
    void DisableKinematic() { SetKinematic(false); }
    void EnableGravity() { SetGravity(true); }
    void DisableGravity() { SetGravity(false); }
    void AddForce(engine::Vector3 direction, float power, engine::ForceMode mode);

private:
    void SetKinematic(bool value);
    void SetGravity(bool value);
};

}  // namespace game
