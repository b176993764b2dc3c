#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

// Kills its own object a random while after each time it is enabled; a zero range means forever.
class Lifetimer : public engine::Component {
public:
    void OnEnable() override;

    float CalculatedLifetime() const { return _calculatedLifetime; }

    engine::Vector2 lifetime = engine::Vector2::zero();  // seconds: min, max

private:
    float _calculatedLifetime = 0.0f;
};

}  // namespace game
