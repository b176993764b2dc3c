#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

// One kind of coin flight: where the coins start around the spawn point, what each pays on landing, and
// whether they fly to the money icon or drift up like rain.
class FlyingUISpawnSettings : public engine::Asset {
public:
    engine::Vector2 amplitude;       // x: least, y: most pixels a coin starts away from the point on each axis
    engine::Vector3 swift;           // pixels added to every start point
    int32_t moneyAddPerEach = 1;     // money a landing coin adds when needMoneyChange is set
    bool needMoneyChange = false;
    bool isRainAnimation = false;    // drift vertically by FlyingUISettings::rainAmplitude instead
};

}  // namespace game
