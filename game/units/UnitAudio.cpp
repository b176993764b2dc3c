/*
 * Registers the sound slot without fields, since Start looks up its audio source.
 */
#include "game/units/UnitAudio.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(UnitAudio) {}

}  // namespace game
