/*
 * Registers the frame-driving component with the content system, without any fields.
 */
#include "game/frame/TarnCacheEntry.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(TarnCacheEntry) {}

}  // namespace game
