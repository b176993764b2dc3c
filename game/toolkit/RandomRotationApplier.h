#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

// Turns its object once, at start, by a random angle up to the amplitude (degrees) about each chosen own axis.
class RandomRotationApplier : public engine::Component {
public:
    float _amplitude = 0.0f;
    engine::Vector3 _axes{1.0f, 1.0f, 1.0f};

    void Start() override;
};

}  // namespace game
