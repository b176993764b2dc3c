#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A half-line: where it starts and the unit direction it goes.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
