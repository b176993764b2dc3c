#include "game/weapons/Weapon.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_RECORD(WeaponSettings) { t.Field("weaponPreset", &WeaponSettings::weaponPreset); }
RANKFIRE_COMPONENT(Weapon) { t.Field("weaponSettings", &Weapon::weaponSettings); }

}  // namespace game
