/*
 * Turns a unit's events into animation. Setup subscribes to the unit's death, respawn, movement,
 * damage and attack components; their events then either cross-fade to a state or feed the
 * movement parameter. The handlers read AnimatorComponent when an event arrives, so a replaced
 * animator is used without subscribing again. Setup dereferences those components, so they must be
 * assigned to the unit beforehand.
 */
#include "game/units/UnitAnimator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/content/TypeRegistry.h"
#include "game/flow/GameState.h"
#include "game/units/Unit.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitMovable.h"
#include "game/units/UnitRespawn.h"

namespace game {

namespace {
int32_t Hash(const char* name) { return engine::Animator::StringToHash(name); }
}  // namespace

// Hashed on the first call and kept in a function-local static, so the frequent movement updates
// skip the string work. The ids below work the same way.
int32_t UnitAnimator::Movement() {
    static const int32_t id = Hash("Movement");
    return id;
}
int32_t UnitAnimator::Idle() {
    static const int32_t id = Hash("Idle");
    return id;
}
int32_t UnitAnimator::Death() {
    static const int32_t id = Hash("Death");
    return id;
}
int32_t UnitAnimator::ApplyDamage() {
    static const int32_t id = Hash("ApplyDamage");
    return id;
}
int32_t UnitAnimator::MeleeAttack() {
    static const int32_t id = Hash("MeleeAttack");
    return id;
}
int32_t UnitAnimator::ProjectileAttack() {
    static const int32_t id = Hash("ProjectileAttack");
    return id;
}

void UnitAnimator::Setup(game::Unit& unit) {
    _unit = &unit;
    // The handlers stay bound to the components of the first unit, even though the unit itself was
    // just updated.
    if (_installed) return;
    unit.unitDeath->OnDeath.Subscribe(this, [this] { CrossFadeState(Death(), AdditionalLayer); });
    UnitRespawn& respawn = *unit.unitRespawn;
    // Subscribed ahead of the idle fade, so that the animator is switched on first and the fade
    // starts on an enabled one.
    respawn.OnUnitRespawned.Subscribe(this, [this] { AnimatorComponent->SetEnabled(true); });
    respawn.OnUnitRespawned.Subscribe(this, [this] { CrossFadeState(Idle(), AdditionalLayer); });
    unit.unitMovable->OnDirectionChanged.Subscribe(this, &UnitAnimator::UnitMovementAnimation);
    // One layer above the other fades, so a hit reaction does not replace an attack or a death
    // there: with AdditionalLayer at 1 it plays on layer 2. The amount of damage makes no
    // difference.
    unit.unitDamageable->OnDamageApplied.Subscribe(this, [this](int32_t) { CrossFadeState(ApplyDamage(), AdditionalLayer + 1); });
    UnitAttack& attack = *unit.unitAttack;
    attack.OnMeleeAttackStarted.Subscribe(this, [this] { CrossFadeState(MeleeAttack(), AdditionalLayer); });
    attack.OnProjectileAttackStarted.Subscribe(this, [this] { CrossFadeState(ProjectileAttack(), AdditionalLayer); });
    OnSetup();
    _installed = true;
}

void UnitAnimator::CrossFadeState(int32_t stateIndex, int32_t layer) {
    if (!canCrossFade) return;
    engine::Animator& animator = *AnimatorComponent;
    // The fade is a share of the length of the state faded to (the engine's plain cross-fade measures the
    // state being left).
    const engine::AnimatorController* controller = animator.GetController();
    // A negative index covers both a missing controller and a state not found; the length then
    // counts as 0, and so does the fade time.
    const int state = controller ? controller->FindState(layer, stateIndex) : -1;
    const float length = state >= 0 ? controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].length : 0.0f;
    // With crossFadeTime 0.25 and a state 2 seconds long, the fade takes 0.5 seconds.
    animator.CrossFadeInFixedTime(stateIndex, crossFadeTime * length, layer);
}

void UnitAnimator::UnitMovementAnimation(engine::Vector3 direction) {
    // The machine bound when the unit was created: no scene search on this per-frame path.
    const GameStateMachine* machine = _gameStateMachine.Get();
    // Once the game is won or lost the parameter is held at 0, whatever the direction; with no
    // machine bound the game counts as still running.
    const bool over = machine != nullptr && machine->WasAny<WinState, LoseState>();
    // Normalising drops the speed from the parameter: direction (3, 0, 4) gives 1 with it and 5
    // without.
    const float movement = over ? 0.0f : (normalizeMovementVector ? direction.normalized().magnitude() : direction.magnitude());
    AnimatorComponent->SetFloat(Movement(), movement);
}

void UnitAnimator::SetBool(std::string_view key, bool value) {
    AnimatorComponent->SetBool(key, value);
}

RANKFIRE_COMPONENT(UnitAnimator) {
    t.Field("AnimatorComponent", &UnitAnimator::AnimatorComponent)
        .Field("normalizeMovementVector", &UnitAnimator::normalizeMovementVector)
        .Field("AdditionalLayer", &UnitAnimator::AdditionalLayer)
        .Field("crossFadeTime", &UnitAnimator::crossFadeTime)
        .Field("canCrossFade", &UnitAnimator::canCrossFade);
}

}  // namespace game
