#pragma once
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"

namespace game {

// A uniform point of the box [-amplitude, amplitude] on each axis, scaled axis by axis by `axes`: the random
// turns, shifts and pushes of the toolkit's random looks.
inline engine::Vector3 RandomBoxPoint(float amplitude, engine::Vector3 axes) {
    const float x = engine::Random::Range(-amplitude, amplitude);
    const float y = engine::Random::Range(-amplitude, amplitude);
    const float z = engine::Random::Range(-amplitude, amplitude);
    return engine::Vector3::Scale({x, y, z}, axes);
}

}  // namespace game
