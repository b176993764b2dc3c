/*
 * Registers the value display for a plain canvas text, exposing its textUi reference.
 */
#include "game/ui/UiValueContainerText.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(UiValueContainerText) { t.Base<UiValueContainer>().Field("textUi", &UiValueContainerText::textUi); }

}  // namespace game
