#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // metres, before scale
    float height = 2.0f;  // end to end, metres, at least 2 * radius
    int direction = 1;    // 0 X, 1 Y, 2 Z

    ShapeDesc Describe() const override;
};

}  // namespace engine
