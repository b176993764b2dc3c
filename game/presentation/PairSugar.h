#pragma once
#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

// The randomised values of the animations: a pair is (minimum, maximum) in x and y, drawn uniformly with both
// ends included.
struct PairSugar {
    // The pair that always gives `value`.
    static engine::Vector2 Pair(float value) { return {value, value}; }
    static float Draw(engine::Vector2 pair) { return engine::Random::Range(pair.x, pair.y); }
    // A uniform point in the box with these two corners, axis by axis.
    static engine::Vector3 PointInBox(engine::Vector3 a, engine::Vector3 b) {
        const float x = engine::Random::Range(a.x, b.x);
        const float y = engine::Random::Range(a.y, b.y);
        const float z = engine::Random::Range(a.z, b.z);
        return {x, y, z};
    }
};

}  // namespace game
