#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

// Designer-set physics values, loaded from the resources as "PhysicsSettings" when a physics world starts.
class PhysicsSettings : public Asset {
public:
    Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    // Bit j of entry i: layer i collides with layer j. Missing entries collide with everything; a pair
    // collides only when both entries agree.
    std::vector<uint32_t> collisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);
};

}  // namespace engine
