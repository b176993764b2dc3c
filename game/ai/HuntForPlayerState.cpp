/*
 * Chases the player and halts at the weapon's shot distance. Entering the state draws the speeds
 * and fixes the stop distance; each Tick then updates the destination and switches the agent off
 * within that distance or on beyond it.
 */
#include "game/ai/HuntForPlayerState.h"

#include "game/ai/GeneralAISettings.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/presentation/PairSugar.h"
#include "game/units/UnitHealth.h"

namespace game {

HuntForPlayerState::HuntForPlayerState(engine::Transform& modelTransform, AIBotsAnimator* animator,
                                       UnitWeaponAttack* weaponAttack, engine::NavMeshAgent& agent)
    : _modelTransform(&modelTransform), _animator(animator), _weaponAttack(weaponAttack), _agent(&agent) {}

void HuntForPlayerState::OnEnter() {
    const GeneralAISettings& settings = GeneralAISettings::Require();
    // Kept in a member because Tick sets the agent's speed to zero at the stop distance and needs
    // this value to resume.
    _followSpeed = PairSugar::Draw(settings.huntSpeed);
    _agent->speed = _followSpeed;
    _agent->angularSpeed = PairSugar::Draw(settings.huntLookAtSpeed);
    _stopDistance = WeaponShotDistance();
    if (AIBotsAnimator* animator = _animator.Get()) animator->SetToRunning(1.0f);
}

float HuntForPlayerState::WeaponShotDistance() const {
    const UnitWeaponAttack* attack = _weaponAttack.Get();
    const WeaponPreset* preset = attack != nullptr ? attack->CurrentPreset() : nullptr;
    // Read on entry only, so a weapon changed during the hunt counts from the next one.
    return preset != nullptr ? preset->recommendedShotDistance : kDefaultStopDistance;
}

void HuntForPlayerState::Tick() {
    const UnitWeaponAttack* attack = _weaponAttack.Get();
    const Unit* unit = attack != nullptr ? attack->GetUnit() : nullptr;
    const game::Player* player = CommonGameplayFacade::Player();
    if (unit == nullptr || player == nullptr) return;
    const engine::Vector3 target = player->GetTransform().Position();
    engine::NavMeshAgent& agent = *_agent;
    // A unit without health is sent to the world origin instead of the player. A disabled agent
    // gets no destination.
    if (agent.IsEnabled()) agent.SetDestination(unit->unitHealth->Health() <= 0 ? engine::Vector3::zero() : target);

    AIBotsAnimator* animator = _animator.Get();
    // The limit is inclusive: with a stop distance of 9, the enemy halts at 9.0 and runs at 9.1.
    if (engine::Vector3::Distance(agent.GetTransform().Position(), target) <= _stopDistance) {
        agent.speed = 0.0f;
        if (animator != nullptr) {
            engine::Transform& body = animator->GetTransform();
            // Looking at the target at the body's own height turns it without tilting it up or
            // down.
            body.LookAt({target.x, body.Position().y, target.z});
        }
        agent.SetEnabled(false);
        if (animator != nullptr) animator->SetToStop();
    } else {
        agent.speed = _followSpeed;
        agent.SetEnabled(true);
        if (animator != nullptr) animator->SetToRunning(1.0f);
    }
}

}  // namespace game
