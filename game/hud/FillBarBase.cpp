/*
 * Registers the image field that the concrete fill bars share.
 */
#include "game/hud/FillBarBase.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ABSTRACT(FillBarBase) { t.Field("_image", &FillBarBase::_image); }

}  // namespace game
