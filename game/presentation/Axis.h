#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

namespace game {

// The one axis an animation works along when it is not given a whole point.
enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };

// `value` on the axis, 0 on the others.
inline engine::Vector3 OnAxis(Axis axis, float value) {
    switch (axis) {
        case Axis::X: return {value, 0.0f, 0.0f};
        case Axis::Y: return {0.0f, value, 0.0f};
        case Axis::Z: return {0.0f, 0.0f, value};
    }
    return engine::Vector3::zero();
}

}  // namespace game
