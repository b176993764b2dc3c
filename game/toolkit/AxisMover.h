#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

// Moves its object along a world direction at a steady speed.
class AxisMover : public engine::Component {
public:
    float _speed = 0.0f;  // metres per second along _axis
    engine::Vector3 _axis = engine::Vector3::zero();
    bool canMove = true;

    void Update() override;
};

}  // namespace game
