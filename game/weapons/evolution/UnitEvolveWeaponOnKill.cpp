/*
 * Connects the unit's kill event to the shared weapon evolution while enabled, so the weapon in
 * weaponContainer evolves when OnKillPerformed fires.
 */
#include "game/weapons/evolution/UnitEvolveWeaponOnKill.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void UnitEvolveWeaponOnKill::OnEnable() {
    _onKill.Bind(*unitAttack, unitAttack->OnKillPerformed, this, [this] { EvolveWeapon(); });
}

void UnitEvolveWeaponOnKill::OnDisable() { _onKill.Reset(); }

RANKFIRE_COMPONENT(UnitEvolveWeaponOnKill) {
    t.Field("unitAttack", &UnitEvolveWeaponOnKill::unitAttack)
        .Field("weaponContainer", &UnitEvolveWeaponOnKill::weaponContainer);
}

}  // namespace game
