#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A flat picture in the world (an aiming zone, an arrow), tinted by its colour; drawn as a billboard.
class SpriteRenderer : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
