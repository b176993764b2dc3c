/*
 * Registers the abstract spawner base, which lists no fields of its own.
 */
#include "game/spawning/UnitSpawner.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ABSTRACT(UnitSpawner) {}

}  // namespace game
