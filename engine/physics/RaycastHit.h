#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

// One result of a ray or shape cast. The collider pointer is valid until the next frame's destruction phase.
struct RaycastHit {
    Vector3 point;          // world space; for shape casts, the contact point on the surface
    Vector3 normal;         // unit, away from the surface hit
    float distance = 0.0f;  // metres from the origin along the direction
    Collider* collider = nullptr;

    SceneObject* GetSceneObject() const;
    Transform* GetTransform() const;
};

}  // namespace engine
