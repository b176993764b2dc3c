#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ai/AIBase.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"

namespace game {

// The hunting enemy: wanders the floor until it notices the player, then hunts it to its weapon's shot distance
// and lets the weapon fire. Damage makes it aggressive for a while; bumping into an obstacle while hunting makes
// it give up for a while.
class EnemyAI final : public AIBase {
public:
    engine::Ref<UnitHealth> unitHealth;
    engine::Ref<engine::Transform> modelTransform;  // its heading and position are the enemy's for vision

    // The player is within vision range and either already noticed, or the enemy is aggressive, or the two
    // models' headings are close enough for a first notice.
    bool IsPlayerInVisionZone();
    bool CanHunt() const;
    // The level has been won or lost, or the enemy is dead.
    bool IsDied();
    bool IsAgro() const;
    void SetToAgro(int32_t points);
    void IfWasHuntSetWander();

    AIState* HuntState() const { return _huntForPlayer; }
    AIState* WanderingState() const { return _wander; }

protected:
    void InitStateMachine() override;

private:
    // The machine stops ticking at death, so it cannot reach the died state, which halts the agent, by itself.
    void StopOnDeath();

    engine::Ref<engine::Transform> _playerModel;
    engine::Ref<UnitDeath> _unitDeath;
    bool _playerWasInAngleRange = false;
    float _timeOfNextPossibleHunt = 0.0f;
    float _timeOfEndOfDamageAgro = 0.0f;
    AIState* _huntForPlayer = nullptr;
    AIState* _wander = nullptr;
    AIState* _died = nullptr;
};

}  // namespace game
