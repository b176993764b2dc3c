#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "game/units/ForceDirection.h"
#include "game/units/RigidbodiesContainer.h"
#include "game/units/UnitDeath.h"

namespace game {

// Lets the unit fall as a ragdoll, pushed one way, and removes it after a while.
class UnitRagDollDeath final : public UnitDeath {
public:
    engine::ForceMode forceMode = engine::ForceMode::Force;
    float forcePower = 0.0f;
    engine::Ref<ForceDirection> forceDirection;
    bool applyForce = true;
    float delayUntilDespawn = 3.0f;  // seconds
    engine::Ref<RigidbodiesContainer> rigidbodiesContainer;

    void OnUnitDeath() override;
    // Unguarded: a high-damage kill pushes a second time and schedules the removal again.
    void OnUnitHighDamageDeath() override { OnUnitDeath(); }
};

}  // namespace game
