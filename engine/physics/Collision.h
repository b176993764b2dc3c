#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// What OnCollisionEnter and OnCollisionExit receive: seen from the receiving object.
struct Collision {
    Collider* collider = nullptr;  // the other one
    Vector3 point;                 // world space contact point
    Vector3 normal;                // unit, from the other collider towards the receiver
    Vector3 relativeVelocity;      // receiver's velocity minus the other's, m/s
};

}  // namespace engine
