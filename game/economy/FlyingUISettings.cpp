/*
 * Registers the shared flight settings by field name; FlyingUISpawner reads them from CoreSettings
 * for each coin it sends, so a flight keeps the values it started with.
 */
#include "game/economy/FlyingUISettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_RECORD(FlyingUISettings) {
    t.Field("updateMoneyDbDelay", &FlyingUISettings::updateMoneyDbDelay)
        .Field("startScale", &FlyingUISettings::startScale)
        .Field("endScale", &FlyingUISettings::endScale)
        .Field("animationsDuration", &FlyingUISettings::animationsDuration)
        .Field("animationEase", &FlyingUISettings::animationEase)
        .Field("rainAmplitude", &FlyingUISettings::rainAmplitude);
}

}  // namespace game
