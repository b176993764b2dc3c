/*
 * Drives a unit's attacks from a timer. When a check is due, Run takes the current weapon, asks
 * whether it can attack and whether the match is undecided, announces the attack and then starts
 * it. The unit's death switches the component off.
 */
#include "game/weapons/UnitWeaponAttack.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/flow/GameState.h"
#include "game/frame/Refs.h"
#include "game/units/UnitDeath.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

const WeaponPreset* UnitWeaponAttack::CurrentPreset() const {
    const Weapon* weapon = CurrentWeapon();
    return weapon != nullptr ? weapon->weaponSettings.weaponPreset.Get() : nullptr;
}

bool UnitWeaponAttack::CanPerformAttack() const {
    const Weapon* weapon = CurrentWeapon();
    return weapon != nullptr && weapon->weaponAttack->CanPerformAttack();
}

void UnitWeaponAttack::OnSetup() {
    _stateMachine = Refs::GetNotNull<GameStateMachine>();
    GetUnit()->unitDeath->OnDeath.Subscribe(this, &UnitWeaponAttack::DisableComponent);
}

bool UnitWeaponAttack::IsCheckForAttackMoment() {
    const float t = _timer + engine::Time::deltaTime();
    // With a delay of 0.1 and frames of 0.04, the timer reads 0.04, then 0.08, and the third frame
    // reaches 0.12 and is due.
    if (t < checkForAttackDelay) {
        _timer = t;
        return false;
    }
    _timer = 0.0f;
    return true;
}

void UnitWeaponAttack::Run() {
    if (!IsCheckForAttackMoment()) return;
    Weapon* weapon = CurrentWeapon();
    if (weapon == nullptr) return;
    WeaponAttack& attack = *weapon->weaponAttack;
    // Tested before the events, so that listeners hear nothing of an attack the weapon cannot
    // make.
    if (!attack.CanPerformAttack()) return;
    if (_stateMachine->WasAny<WinState, LoseState>()) return;
    // The event goes out before the attack itself, and its kind follows the weapon's state type.
    if (weapon->GetWeaponStateType() == WeaponStateType::Handed)
        OnProjectileAttackStarted.Invoke();
    else
        OnMeleeAttackStarted.Invoke();
    attack.TryPerformAttack();
}

void UnitWeaponAttack::DisableComponent() {
    SetEnabled(false);
    SetTarnCacheSystemActive(false);
}

RANKFIRE_COMPONENT(UnitWeaponAttack) {
    t.Base<UnitAttack>().Field("weaponContainer", &UnitWeaponAttack::weaponContainer);
}

}  // namespace game
