#pragma once
#include "engine/math/Color.h"

namespace engine {

class Object;

// Anything with a whole colour a tween can change: UI images and text labels.
// As with IAlphaTarget, the implementer lives as long as ColorOwner(), which tweens watch to know when to stop.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    virtual Object& ColorOwner() = 0;
};

}  // namespace engine
