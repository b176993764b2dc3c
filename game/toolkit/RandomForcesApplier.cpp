#include "game/toolkit/RandomForcesApplier.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/physics/Rigidbody.h"
#include "game/toolkit/RandomBox.h"

namespace game {

void RandomForcesApplier::Start() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr)
        throw engine::NullReferenceError("the random forces on " + GetName() + " have no body to push");
    body->AddForce(RandomBoxPoint(_forceRange, _forceAxes), engine::ForceMode::Impulse);
    const engine::Vector3 torque = RandomBoxPoint(_torqueRange, _torqueAxes);
    // The engine's bodies take no torque: the spin impulse turns into angular velocity as for a body whose
    // inertia is its mass on every axis (a body about a metre across).
    if (!body->isKinematic) body->SetAngularVelocity(body->AngularVelocity() + torque / std::max(body->mass, 1e-4f));
}

RANKFIRE_COMPONENT(RandomForcesApplier) {
    t.Field("_forceRange", &RandomForcesApplier::_forceRange)
        .Field("_forceAxes", &RandomForcesApplier::_forceAxes)
        .Field("_torqueRange", &RandomForcesApplier::_torqueRange)
        .Field("_torqueAxes", &RandomForcesApplier::_torqueAxes);
}

}  // namespace game
