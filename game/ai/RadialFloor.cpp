/*
 * Registers the floor's radius under its field name with the type registry.
 */
#include "game/ai/RadialFloor.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(RadialFloor) { t.Field("floorRadius", &RadialFloor::floorRadius); }

}  // namespace game
