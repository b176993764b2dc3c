/*
 * Registers the component and its one field, the parent rect.
 */
#include "game/hud/MarkerRoot.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(MarkerRoot) { t.Field("Parent", &MarkerRoot::Parent); }

}  // namespace game
