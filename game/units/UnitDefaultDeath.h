#pragma once
#include "engine/tasks/Task.h"
#include "game/units/UnitDeath.h"

namespace game {

// Lets the death animation play, freezes its last pose, then returns a factory unit to the pool or destroys
// the unit.
class UnitDefaultDeath final : public UnitDeath {
public:
    float delayUntilDeathAnimationEnded = 1.0f;  // scaled seconds
    float delayUntilDisable = 2.0f;              // scaled seconds after that

    void OnUnitDeath() override;
    // The ordinary death of the same hit is already running it.
    void OnUnitHighDamageDeath() override { OnUnitDeath(); }
    bool InDeath() const { return _inDeath; }

private:
    engine::Task DeathRoutine();

    bool _inDeath = false;
};

}  // namespace game
