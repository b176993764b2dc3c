/*
 * Ties a weapon's root to its parts and registers its settings. On first enable the weapon passes
 * itself to the installer; the ammunition part supplies the weapon's ammo id.
 */
#include "game/weapons/Weapon.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/WeaponAmmunition.h"
#include "game/weapons/WeaponAnimator.h"
#include "game/weapons/WeaponAudio.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/WeaponInstaller.h"

namespace game {

// The number of the ammo type doubles as the index of the count in WeaponAmmunition, so
// renumbering the enum moves the slots. Both the ammunition part and its preset must be set before
// this call.
int32_t Weapon::GetAmmoID() const { return static_cast<int32_t>(weaponAmmunition->ammoPreset->type); }

void Weapon::OnFirstEnable() { WeaponInstaller::InitializeWeapon(*this); }

RANKFIRE_RECORD(WeaponSettings) {
    t.Field("weaponPreset", &WeaponSettings::weaponPreset)
        .Field("weaponManualSetup", &WeaponSettings::weaponManualSetup)
        .Field("leftHandAnchor", &WeaponSettings::leftHandAnchor)
        .Field("rightHandAnchor", &WeaponSettings::rightHandAnchor);
}
RANKFIRE_COMPONENT(Weapon) { t.Field("weaponSettings", &Weapon::weaponSettings); }
RANKFIRE_COMPONENT(WeaponManualSetup) {
    t.Field("weaponAmmunition", &WeaponManualSetup::weaponAmmunition)
        .Field("weaponAttack", &WeaponManualSetup::weaponAttack)
        .Field("weaponAudio", &WeaponManualSetup::weaponAudio)
        .Field("weaponAnimator", &WeaponManualSetup::weaponAnimator);
}

}  // namespace game
