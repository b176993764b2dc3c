/*
 * Registers the component; its Init and Run are inline in the class.
 */
#include "game/movement/FreezeTransformY.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(FreezeTransformY) {}

}  // namespace game
