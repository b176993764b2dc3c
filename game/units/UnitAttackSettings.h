#pragma once
#include "game/weapons/attacks/OverlapSettings.h"

namespace game {

// The wind-up and recovery of one strike.
struct AttackTimings {
    float delayUntilTryPerformAttack = 0.0f;  // seconds of game time before the strike, >= 0
    float delayUntilAttackEnded = 0.0f;       // seconds of game time after it, >= 0

    float DelayUntilNextAttack() const { return delayUntilTryPerformAttack + delayUntilAttackEnded; }
};

// A unit's own strike: the volume it searches and its timing.
struct UnitAttackSettings {
    OverlapSettings overlap;
    AttackTimings timings;
};

}  // namespace game
