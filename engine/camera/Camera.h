#pragma once
#include "engine/core/Component.h"

namespace engine {

// The lens the scene is filmed through from its object's pose. A CameraBrain on the same object moves it.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees, 0 .. 180 exclusive
    float nearClipPlane = 0.3f;    // metres, > 0
    float farClipPlane = 1000.0f;  // metres, > nearClipPlane
    float fogDensity = 0.0f;       // exponential fog per metre, >= 0; 0 is none
};

}  // namespace engine
