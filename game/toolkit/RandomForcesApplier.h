#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

// Gives the body on its own object one random push and spin at start (debris, thrown props).
class RandomForcesApplier : public engine::Component {
public:
    float _forceRange = 0.0f;  // newton-seconds, at most, on each axis
    engine::Vector3 _forceAxes{1.0f, 1.0f, 1.0f};
    float _torqueRange = 0.0f;
    engine::Vector3 _torqueAxes{1.0f, 1.0f, 1.0f};

    void Start() override;
};

}  // namespace game
