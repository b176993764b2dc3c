#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// The primitive shapes the renderer draws; each is one instanced mesh, so draw calls do not grow with objects.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane };

// A hand's mesh can be drawn at where its animator's inverse kinematics puts that hand: on a weapon's grip
// while the hands hold one, at its own place otherwise.
enum class HandGoal : uint8_t { None, LeftHand, RightHand };

// A primitive shape drawn at its object's pose: the look of floors, walls, units, weapons and effects, set in
// content. Lit flat-shaded by the scene's light, fogged by the camera.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Metres along the object's local x, y, z before its scale: a box's edges; a sphere's, capsule's,
    // cylinder's or cone's width (x, z) and height (y); a plane's width (x) and depth (z), y unused.
    Vector3 size{1.0f, 1.0f, 1.0f};
    // Metres, in the object's local space: where the shape's centre sits relative to the object's origin.
    Vector3 offset{0.0f, 0.0f, 0.0f};
    Color color = Color::white();
    // 0..1: how much of its colour shows regardless of the light (1 = unlit, glowing).
    float emissive = 0.0f;
    // A soft round shadow on the ground under it (units, pickups); off for floors and walls.
    bool blobShadow = false;
    // Follows the nearest animator's goal for this hand, as far as the goal's position weight says.
    HandGoal handGoal = HandGoal::None;
};

}  // namespace engine
