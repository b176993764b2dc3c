/*
 * Registers the abstract mover type with allowMovement as its field.
 */
#include "game/units/UnitMovable.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ABSTRACT(UnitMovable) { t.Field("allowMovement", &UnitMovable::allowMovement); }

}  // namespace game
