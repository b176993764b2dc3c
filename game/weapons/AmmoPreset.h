#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "game/weapons/WeaponType.h"

namespace game {

class AmmoPreset : public engine::Asset {
public:
    AmmoType type = AmmoType::Melee;
    int32_t maxAmmo = 0;      // upper bound of the count
    int32_t defaultAmmo = 0;  // a designer value nothing reads
};

}  // namespace game
