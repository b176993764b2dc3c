/*
 * Registers the shake's settings by name; CameraShaker reads the delay on request and the others
 * once it has passed.
 */
#include "game/camera/ShakeProfile.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(ShakeProfile) {
    t.Field("frequency", &ShakeProfile::frequency)
        .Field("intensity", &ShakeProfile::intensity)
        .Field("time", &ShakeProfile::time)
        .Field("delay", &ShakeProfile::delay);
}

}  // namespace game
