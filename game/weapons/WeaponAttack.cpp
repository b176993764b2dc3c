/*
 * Looks the damage up through the weapon and its preset at each call, so nothing is cached here.
 */
#include "game/weapons/WeaponAttack.h"

#include "engine/content/TypeRegistry.h"

namespace game {

int32_t WeaponAttack::Damage() const {
    const Weapon* weapon = _weapon.Get();
    const WeaponPreset* preset = weapon ? weapon->weaponSettings.weaponPreset.Get() : nullptr;
    return preset ? preset->damage : 0;
}

RANKFIRE_ABSTRACT(WeaponAttack) {}

}  // namespace game
