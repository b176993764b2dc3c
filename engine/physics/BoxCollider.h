#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's local frame.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();  // full extents, metres, before scale

    ShapeDesc Describe() const override;
};

}  // namespace engine
