/*
 * Drives the weapon's animator from the attack's start event and from direct calls. Setup stores
 * the weapon and, unless manual is set, ties OnAttackStarted to the regular shot. The shot, pickup
 * and idle requests all end in CrossFadeState, with state ids hashed once and shared.
 */
#include "game/weapons/WeaponAnimator.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

const int32_t WeaponAnimator::Idle = engine::Animator::StringToHash("Idle");
const int32_t WeaponAnimator::Pickup = engine::Animator::StringToHash("Pickup");
const int32_t WeaponAnimator::RegularShot = engine::Animator::StringToHash("RegularShot");
const int32_t WeaponAnimator::AlternativeShot = engine::Animator::StringToHash("AlternativeShot");

// Unless manual is set, weapon.weaponAttack must be assigned before this runs, because it is
// dereferenced here.
void WeaponAnimator::Setup(Weapon& weapon) {
    _weapon = &weapon;
    // Owned by this part, which lives and dies with the weapon: the subscription lasts as long as the weapon.
    if (!manual) weapon.weaponAttack->OnAttackStarted.Subscribe(this, &WeaponAnimator::PrimaryAttackAnimation);
    OnSetup();
}

// Does nothing while cross-fading is off or no animator is set. With crossFadeTime 0.25, leaving a
// 2-second state blends for 0.5 seconds.
void WeaponAnimator::CrossFadeState(int32_t stateIndex, int layer) {
    engine::Animator* animator = AnimatorComponent.Get();
    if (!canCrossFade || animator == nullptr) return;
    animator->CrossFade(stateIndex, crossFadeTime, layer);
}

void WeaponAnimator::SetBool(std::string_view boolName, bool status) {
    SetBool(engine::Animator::StringToHash(boolName), status);
}

void WeaponAnimator::SetBool(int32_t boolId, bool status) {
    if (engine::Animator* animator = AnimatorComponent.Get()) animator->SetBool(boolId, status);
}

RANKFIRE_COMPONENT(WeaponAnimator) {
    t.Field("AnimatorComponent", &WeaponAnimator::AnimatorComponent)
        .Field("manual", &WeaponAnimator::manual)
        .Field("crossFadeTime", &WeaponAnimator::crossFadeTime)
        .Field("canCrossFade", &WeaponAnimator::canCrossFade);
}

}  // namespace game
