/*
 * Registers the UIEvent values under the names Click and Hover.
 */
#include "game/hud/UIEvent.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(UIEvent, {{UIEvent::Click, "Click"}, {UIEvent::Hover, "Hover"}});

}  // namespace game
