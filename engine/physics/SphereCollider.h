#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // metres, before scale

    ShapeDesc Describe() const override;
};

}  // namespace engine
