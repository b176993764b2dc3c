#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

// Shifts its object once, at start, by a random distance up to the amplitude (metres) along each chosen world axis.
class RandomSwiftApplier : public engine::Component {
public:
    float _amplitude = 0.0f;
    engine::Vector3 _axes{1.0f, 1.0f, 1.0f};

    void Start() override;
};

}  // namespace game
