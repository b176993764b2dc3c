/*
 * Registers the shared duration range so it can be loaded from content.
 */
#include "game/presentation/DurationData.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(DurationData) { t.Field("value", &DurationData::value); }

}  // namespace game
