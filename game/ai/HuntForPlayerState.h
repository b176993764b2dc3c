#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/ai/AIBotsAnimator.h"
#include "game/ai/AIState.h"
#include "game/weapons/UnitWeaponAttack.h"

namespace game {

// Runs after the player up to its weapon's shot distance, then stands facing the player; the weapon's own
// attack does the shooting.
class HuntForPlayerState final : public AIState {
public:
    // Where an enemy without a weapon preset stops.
    static constexpr float kDefaultStopDistance = 0.7f;

    HuntForPlayerState(engine::Transform& modelTransform, AIBotsAnimator* animator, UnitWeaponAttack* weaponAttack,
                       engine::NavMeshAgent& agent);

    void OnEnter() override;
    void Tick() override;
    void OnExit() override {}

    float StopDistance() const { return _stopDistance; }

private:
    float WeaponShotDistance() const;

    engine::Ref<engine::Transform> _modelTransform;
    engine::Ref<AIBotsAnimator> _animator;
    engine::Ref<UnitWeaponAttack> _weaponAttack;
    engine::Ref<engine::NavMeshAgent> _agent;
    float _followSpeed = 0.0f;
    float _stopDistance = 0.0f;
};

}  // namespace game
