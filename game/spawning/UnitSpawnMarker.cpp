/*
 * Registers the marker component, which has no fields to list.
 */
#include "game/spawning/UnitSpawnMarker.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(UnitSpawnMarker) {}

}  // namespace game
