#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderRecord;
class PhysicsWorldImpl;
}  // namespace detail

// Base of the collision shapes. A collider with no Rigidbody on its object or an ancestor is static; static
// colliders follow their transform (scale included), and a move is seen by the next query or step.
// Shape fields changed at run time take effect after RefreshShape().
class Collider : public Component {
public:
    bool isTrigger = false;         // reports overlaps instead of blocking
    Vector3 center = Vector3::zero();  // local offset of the shape, metres (scaled with the transform)

    // Plain description of the shape for the physics world (no physics library types in headers).
    struct ShapeDesc {
        enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
        Vector3 size = Vector3::one();  // box: full extents, metres
        float radius = 0.5f;            // sphere, capsule: metres
        float height = 2.0f;            // capsule: end to end, metres
        int direction = 1;              // capsule axis: 0 X, 1 Y, 2 Z
        const std::vector<Vector3>* vertices = nullptr;  // mesh
        const std::vector<int>* indices = nullptr;       // mesh, three per triangle
    };
    virtual ShapeDesc Describe() const = 0;

    // Rebuilds the shape from the fields.
    void RefreshShape();
    // The Rigidbody this collider moves with, or nullptr when static.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseEngineLinks() override;

protected:
    friend class detail::PhysicsWorldImpl;
    detail::ColliderRecord* _record = nullptr;  // set while registered with the physics world
};

}  // namespace engine
