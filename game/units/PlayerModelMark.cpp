/*
 * Registers the mark as a component that adds no fields of its own.
 */
#include "game/units/PlayerModelMark.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(PlayerModelMark) {}

}  // namespace game
