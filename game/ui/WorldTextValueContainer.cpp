/*
 * Registers the value display for a text in the world, exposing its worldText reference.
 */
#include "game/ui/WorldTextValueContainer.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(WorldTextValueContainer) { t.Base<UiValueContainer>().Field("worldText", &WorldTextValueContainer::worldText); }

}  // namespace game
