/*
 * Registers the two marker components, without fields of their own.
 */
#include "game/units/UnitTag.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(Player) {}
RANKFIRE_COMPONENT(Enemy) {}

}  // namespace game
