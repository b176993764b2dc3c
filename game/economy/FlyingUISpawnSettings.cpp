/*
 * Registers one kind of coin flight as an asset, field by field; a spawn call that names no kind
 * uses the spawner's default asset of this type.
 */
#include "game/economy/FlyingUISpawnSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(FlyingUISpawnSettings) {
    t.Field("amplitude", &FlyingUISpawnSettings::amplitude)
        .Field("swift", &FlyingUISpawnSettings::swift)
        .Field("moneyAddPerEach", &FlyingUISpawnSettings::moneyAddPerEach)
        .Field("needMoneyChange", &FlyingUISpawnSettings::needMoneyChange)
        .Field("isRainAnimation", &FlyingUISpawnSettings::isRainAnimation);
}

}  // namespace game
