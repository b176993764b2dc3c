/*
 * Gives the three axes their text names for use in content.
 */
#include "game/presentation/Axis.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(Axis, {{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}});

}  // namespace game
