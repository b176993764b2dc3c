#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The flat shapes a sprite is drawn as: a square, or a fan (a slice of a disc, its tip at the object).
enum class SpriteShape { Quad, Fan };

// A flat translucent picture lying in its object's local x-z plane (an aiming zone, an arrow), tinted by its
// colour and drawn blended after the opaque meshes; a fan's spread is centred on the object's forward axis.
class SpriteRenderer : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    SpriteShape shape = SpriteShape::Quad;
    float radius = 0.5f;  // metres before the object's scale: a fan's reach, a square's half width
    float angle = 90.0f;  // degrees, 0..360: a fan's spread
    float yaw = 0.0f;     // degrees: the middle of the shape turned from the forward axis about the object's up axis
};

}  // namespace engine
