/*
 * Registers the amplitude and duration of each vibration strength under keys equal to the member
 * names, which is how stored values reach the fields.
 */
#include "game/presentation/HapticSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(HapticSettings) {
    t.Field("lightAmplitude", &HapticSettings::lightAmplitude)
        .Field("lightDuration", &HapticSettings::lightDuration)
        .Field("mediumAmplitude", &HapticSettings::mediumAmplitude)
        .Field("mediumDuration", &HapticSettings::mediumDuration)
        .Field("heavyAmplitude", &HapticSettings::heavyAmplitude)
        .Field("heavyDuration", &HapticSettings::heavyDuration);
}

}  // namespace game
