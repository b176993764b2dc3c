#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace game {

// The shared numbers of one weapon.
class WeaponPreset : public engine::Asset {
public:
    int32_t damage = 0;          // per hit
    int32_t hapticPower = 0;     // vibration amplitude when the player's unit damages a unit
    int32_t hapticDuration = 0;  // milliseconds; nothing vibrates unless both are at least 1
};

}  // namespace game
