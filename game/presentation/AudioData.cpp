/*
 * Registers the clip list so that a set can be loaded from content.
 */
#include "game/presentation/AudioData.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(AudioData) { t.Field("clips", &AudioData::clips); }

}  // namespace game
