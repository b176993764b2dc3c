#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Places a virtual camera behind its Follow target: from the target, out to the shoulder (in the target's
// heading), up the vertical arm, then back along the heading by the camera distance.
struct ThirdPersonFollow {
    float CameraDistance = 2.0f;               // metres behind the arm's end, >= 0
    Vector3 ShoulderOffset = Vector3::zero();  // metres in the target's heading: x right, y up, z forward
    float VerticalArmLength = 0.0f;            // metres up from the shoulder
    // Seconds to close 99 % of a sudden move of the target, per axis of its heading (x side, y up, z forward);
    // 0 follows at once.
    Vector3 Damping = Vector3::zero();
};

}  // namespace engine
