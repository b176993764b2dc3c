/*
 * Binds each field of the preset to a name in the type registry and holds no logic. Ranges are not
 * checked here: a negative recovery delay, for one, is rejected by WeaponAttack::GameSeconds when
 * an attack waits on it. A new field needs its own entry to be registered.
 */
#include "game/weapons/WeaponPreset.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(WeaponPreset) {
    t.Field("weaponType", &WeaponPreset::weaponType)
        .Field("weaponStateType", &WeaponPreset::weaponStateType)
        .Field("modelPrefab", &WeaponPreset::modelPrefab)
        .Field("triggerZonePrefab", &WeaponPreset::triggerZonePrefab)
        .Field("modelToShowScale", &WeaponPreset::modelToShowScale)
        .Field("damage", &WeaponPreset::damage)
        .Field("delayUntilPerformAttack", &WeaponPreset::delayUntilPerformAttack)
        .Field("delayUntilEndAttack", &WeaponPreset::delayUntilEndAttack)
        .Field("cameraDistance", &WeaponPreset::cameraDistance)
        .Field("cameraOffsetY", &WeaponPreset::cameraOffsetY)
        .Field("shakeProfile", &WeaponPreset::shakeProfile)
        .Field("hapticPower", &WeaponPreset::hapticPower)
        .Field("hapticDuration", &WeaponPreset::hapticDuration)
        .Field("recommendedShotDistance", &WeaponPreset::recommendedShotDistance);
}

}  // namespace game
