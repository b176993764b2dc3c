#pragma once
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The lens the scene is filmed through from its object's pose. A CameraBrain on the same object moves it.
//
// Screen points are pixels with the origin at the bottom-left corner, Y up, as the UI and the input use them.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees, 0 .. 180 exclusive
    float nearClipPlane = 0.3f;    // metres, > 0
    float farClipPlane = 1000.0f;  // metres, > nearClipPlane
    float fogDensity = 0.0f;       // exponential fog per metre, >= 0; 0 is none

    // World to view space (left-handed, looking down +Z) from the object's position and rotation; its scale
    // does not film.
    Matrix4x4 ViewMatrix() const;
    // View to OpenGL clip space; aspect is width / height.
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // x, y: the screen pixel the point lands on; z: its distance in front of the camera along the view axis
    // (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // From the camera's position through the screen pixel, into the scene.
    Ray ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize) const;
};

}  // namespace engine
