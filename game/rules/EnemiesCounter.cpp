/*
 * Registers the list of living enemies as a component without fields.
 */
#include "game/rules/EnemiesCounter.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(EnemiesCounter) {}

}  // namespace game
