/*
 * Makes the click action settable from content, on top of ButtonListener's registration.
 */
#include "game/ui/DoActionOnClick.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(DoActionOnClick) { t.Base<ButtonListener>().Field("action", &DoActionOnClick::action); }

}  // namespace game
