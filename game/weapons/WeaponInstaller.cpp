/*
 * Copies the part references from a weapon's manual setup onto the weapon, then gives each part
 * its weapon.
 */
#include "game/weapons/WeaponInstaller.h"

#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponAmmunition.h"
#include "game/weapons/WeaponAnimator.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/WeaponAudio.h"

namespace game {

void WeaponInstaller::InitializeWeapon(Weapon& weapon) {
    const WeaponManualSetup* setup = weapon.weaponSettings.weaponManualSetup.Get();
    if (setup == nullptr) return;
    weapon.weaponAttack = setup->weaponAttack;
    weapon.weaponAmmunition = setup->weaponAmmunition;
    weapon.weaponAudio = setup->weaponAudio;
    weapon.weaponAnimator = setup->weaponAnimator;
    // Runs after the copies because it works through the weapon's own fields, and the animator's
    // Setup reads weapon.weaponAttack.
    SetupWeapon(weapon);
}

void WeaponInstaller::SetupWeapon(Weapon& weapon) {
    // The weapon is set before OnSetup so that an attack's setup can reach it.
    weapon.weaponAttack->SetWeapon(&weapon);
    weapon.weaponAttack->OnSetup();
    weapon.weaponAmmunition->SetWeapon(&weapon);
    weapon.weaponAnimator->Setup(weapon);
    weapon.weaponAudio->Setup(weapon);
}

}  // namespace game
