#include "game/ui/UiValueContainer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "engine/ui/TextLabel.h"

namespace game {

void UiValueContainer::SetValue(float value, bool round) { Text().SetText(FormatValue(value, round)); }

std::string UiValueContainer::FormatValue(float value, bool round) {
    float shown = round ? engine::Mathf::RoundToEven(value) : value;
    // -0.4 rounds to a negative zero, which a player should read as 0.
    if (shown == 0.0f) shown = 0.0f;
    return engine::Format("{0}", shown);
}

RANKFIRE_ABSTRACT(UiValueContainer) {}

}  // namespace game
