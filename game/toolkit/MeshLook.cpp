/*
 * Registers the look's colour and glow as fields content can set.
 */
#include "game/toolkit/MeshLook.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_RECORD(MeshLook) { t.Field("color", &MeshLook::color).Field("emissive", &MeshLook::emissive); }

}  // namespace game
