#include "game/weapons/WeaponAudio.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/Weapon.h"

namespace game {

void WeaponAudio::SetWeapon(Weapon* weapon) { _weapon = weapon; }

RANKFIRE_COMPONENT(WeaponAudio) {}

}  // namespace game
