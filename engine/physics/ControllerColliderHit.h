#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;

// A collider the controller touched during one Move, reported to the components of the controller's object.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;          // world space
    Vector3 normal;         // unit, away from the surface touched
    Vector3 moveDirection;  // unit direction of the sweep that touched it
    float moveLength = 0.0f;  // metres that sweep asked for
};

}  // namespace engine
