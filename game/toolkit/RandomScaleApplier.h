#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

// Scales its object once, at start, by a random factor of the range, uniformly on all axes.
class RandomScaleApplier : public engine::Component {
public:
    engine::Vector2 _scaleRange = engine::Vector2::zero();  // min, max
    bool _isRelative = false;  // multiplies the scale it has instead of (1, 1, 1)

    void Start() override;
};

}  // namespace game
