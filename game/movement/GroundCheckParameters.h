#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Where and how far below the feet the ground is looked for.
struct GroundCheckParameters {
    uint32_t groundMask = 0;                        // layers that count as ground
    engine::Ref<engine::Transform> groundCheckSphere;  // centre of the test
    float groundDistance = 0.0f;                    // radius of the test sphere
};

}  // namespace game
