#pragma once
#include "engine/core/World.h"

namespace engine {

// Runs the late and fixed passes of the world's tweens: the late one after the LateUpdate pass (at the start
// of the render phase, so it runs before any module registered after it draws), the fixed one after each
// physics step. Made by the world on the first tween that asks for either pass.
class TweenUpdatePhases final : public WorldModule {
public:
    explicit TweenUpdatePhases(World& /*world*/) {}

    void FixedStep(World& world, float dt) override;
    void Render(World& world) override;
};

}  // namespace engine
