/*
 * Registers the marker component, which has no fields to list.
 */
#include "game/spawning/EnemySpawnerMark.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(EnemySpawnerMark) {}

}  // namespace game
