#include "game/weapons/WeaponAnimator.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/Weapon.h"

namespace game {

void WeaponAnimator::Setup(Weapon& weapon) { _weapon = &weapon; }

RANKFIRE_COMPONENT(WeaponAnimator) {}

}  // namespace game
