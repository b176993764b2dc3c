#include "game/weapons/WeaponPreset.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ASSET(WeaponPreset) {
    t.Field("damage", &WeaponPreset::damage)
        .Field("hapticPower", &WeaponPreset::hapticPower)
        .Field("hapticDuration", &WeaponPreset::hapticDuration);
}

}  // namespace game
