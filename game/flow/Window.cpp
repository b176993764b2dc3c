/*
 * Makes Window and its opening delay known to the type registry.
 */
#include "game/flow/Window.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(Window) { t.Field("_openDelay", &Window::_openDelay); }

}  // namespace game
