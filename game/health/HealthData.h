#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace game {

// A maximum of health points shared by many objects.
class HealthData : public engine::Asset {
public:
    int32_t maxPoints = 0;
};

}  // namespace game
