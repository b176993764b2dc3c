/*
 * Registers the value display for a canvas label, exposing its textUi reference.
 */
#include "game/ui/UiValueContainerLabel.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(UiValueContainerLabel) { t.Base<UiValueContainer>().Field("textUi", &UiValueContainerLabel::textUi); }

}  // namespace game
