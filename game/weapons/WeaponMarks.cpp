/*
 * Registers two memberless marker components that WeaponContainer::Init finds by type.
 */
#include "game/weapons/WeaponMarks.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(WeaponModelMark) {}
RANKFIRE_COMPONENT(WeaponHandPointMark) {}

}  // namespace game
