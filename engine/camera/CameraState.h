#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a camera films from: a world pose and a vertical field of view in degrees.
struct CameraState {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60.0f;
};

}  // namespace engine
