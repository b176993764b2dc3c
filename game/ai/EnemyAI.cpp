/*
 * Wires an enemy's wander, hunt and died states to what it sees and suffers. The machine polls the
 * vision, cooldown and death tests as transition conditions, while the damage and obstacle events
 * move the two time stamps those tests read. Death arrives as an event as well and switches the
 * state directly.
 */
#include "game/ai/EnemyAI.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/ai/AIBotsAnimator.h"
#include "game/ai/HuntForPlayerState.h"
#include "game/ai/LambdaState.h"
#include "game/ai/WanderState.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/movement/ObstacleTouchDetector.h"
#include "game/units/PlayerModelMark.h"
#include "game/units/UnitDamageable.h"
#include "game/weapons/UnitWeaponAttack.h"

namespace game {

void EnemyAI::InitStateMachine() {
    auto& playerModel = engine::Required(engine::World::Current().FindObjectOfType<PlayerModelMark>(),
                                 "the level's PlayerModelMark for the enemy's vision");
    _playerModel = &playerModel.GetTransform();
    _unitDeath = &engine::Required(ChildrenGet<UnitDeath>(), "the enemy's UnitDeath");
    _unitDeath->OnDeath.Subscribe(this, &EnemyAI::StopOnDeath);

    // The animator and the weapon may be missing, so they stay pointers; the agent, detector and
    // model are demanded.
    AIBotsAnimator* animator = ChildrenGet<AIBotsAnimator>();
    UnitWeaponAttack* weaponAttack = ChildrenGet<UnitWeaponAttack>();
    auto& agent = engine::Required(ChildrenGet<engine::NavMeshAgent>(), "the enemy's NavMeshAgent");
    auto& detector = engine::Required(Get<ObstacleTouchDetector>(), "the enemy's ObstacleTouchDetector");
    engine::Transform& model = engine::Required(modelTransform.Get(), "EnemyAI.modelTransform");

    _fsm = std::make_unique<game::StateMachine>(0.0f);
    _wander = &MakeState<WanderState>(unitHealth.Get(), model, animator, agent, CommonGameplayFacade::RadialFloor());
    _huntForPlayer = &MakeState<HuntForPlayerState>(model, animator, weaponAttack, agent);
    // The died state holds Refs and looks each one up on entry, so it skips a component that is
    // missing by then.
    const engine::Ref<engine::NavMeshAgent> agentRef(&agent);
    const engine::Ref<AIBotsAnimator> animatorRef(animator);
    _died = &MakeState<LambdaState>(
        [agentRef, animatorRef] {
            engine::Log::Info("Died!");
            if (engine::NavMeshAgent* a = agentRef.Get()) {
                a->isStopped = true;
                a->SetEnabled(false);
            }
            if (AIBotsAnimator* an = animatorRef.Get()) an->SetToStop();
        },
        nullptr, nullptr, "died");

    // The vision test comes first because it also updates _playerWasInAngleRange: the enemy can
    // notice the player while hunting is still barred.
    At(*_wander, *_huntForPlayer, [this] { return IsPlayerInVisionZone() && CanHunt(); });
    At(*_huntForPlayer, *_wander, [this] { return !IsPlayerInVisionZone(); });
    At(*_wander, *_died, [this] { return IsDied(); });
    At(*_huntForPlayer, *_died, [this] { return IsDied(); });
    _fsm->SetState(*_wander);

    engine::Required(ChildrenGet<UnitDamageable>(), "the enemy's UnitDamageable")
        .OnDamageApplied.Subscribe(this, &EnemyAI::SetToAgro);
    detector.TouchedObstacle.Subscribe(this, &EnemyAI::IfWasHuntSetWander);
}

void EnemyAI::StopOnDeath() {
    _fsm->SetState(*_died);
    SetEnabled(false);
}

bool EnemyAI::IsPlayerInVisionZone() {
    const game::Player* player = CommonGameplayFacade::Player();
    if (player == nullptr) return false;
    const engine::Transform& model = *modelTransform;
    const float distance = engine::Vector3::Distance(player->GetTransform().Position(), model.Position());
    // The negated comparison also treats a NaN distance as out of range. Leaving the range clears
    // the notice, so the player must be noticed again on return.
    if (!(distance < GeneralAISettings::Require().enemyVisionRange)) {
        _playerWasInAngleRange = false;
        return false;
    }
    // Once noticed, the player stays noticed at any heading while in range. Aggression alone does
    // not set the flag, so when it runs out the headings are compared again.
    if (_playerWasInAngleRange || IsAgro()) return true;
    // Raw Euler headings, 0 to 360, without wrapping: 350 and 10 count as 340 apart.
    const float headings = std::fabs(_playerModel->EulerAngles().y - model.EulerAngles().y);
    _playerWasInAngleRange = headings < GeneralAISettings::Require().angleVisionDifference;
    return _playerWasInAngleRange;
}

bool EnemyAI::CanHunt() const {
    const float now = engine::Time::time();
    // Damage overrides the obstacle cooldown: after a touch at 20 with a 5 second bar, hunting
    // resumes after 25, but a hit at 22 allows it immediately.
    return now > _timeOfNextPossibleHunt || now < _timeOfEndOfDamageAgro;
}

bool EnemyAI::IsDied() {
    const GameStateMachine* machine = StateMachine();
    // A won or lost level counts as death here, so the machine can reach the died state while the
    // unit is still alive.
    if (machine != nullptr && machine->WasAny<WinState, LoseState>()) return true;
    return !_unitDeath->IsAlive();
}

bool EnemyAI::IsAgro() const { return engine::Time::time() < _timeOfEndOfDamageAgro; }

void EnemyAI::SetToAgro(int32_t /*points*/) {
    // Each hit restarts the full duration from now; hits do not add up, and the damage amount
    // plays no part.
    _timeOfEndOfDamageAgro = engine::Time::time() + GeneralAISettings::Require().damageAgroDuration;
}

void EnemyAI::IfWasHuntSetWander() {
    // CanHunt has to be asked before the next line moves the cooldown, or it would normally be
    // false and the hunt would go on.
    if (_fsm->CurrentState() == _huntForPlayer && CanHunt() && !IsDied()) _fsm->SetState(*_wander);
    _timeOfNextPossibleHunt = engine::Time::time() + GeneralAISettings::Require().onTouchWallHuntDisabilityDuration;
}

RANKFIRE_COMPONENT(EnemyAI) {
    t.Base<AIBase>().Field("unitHealth", &EnemyAI::unitHealth).Field("modelTransform", &EnemyAI::modelTransform);
}

}  // namespace game
