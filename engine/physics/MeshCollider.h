#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (level geometry). It never joins a Rigidbody's shape: under one it follows the
// transform like a kinematic body. Call RefreshShape() after changing the arrays at run time.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;  // local space, metres
    std::vector<int> indices;       // three per triangle, into vertices

    ShapeDesc Describe() const override;
};

}  // namespace engine
