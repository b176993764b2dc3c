#include "engine/tween/TweenUpdatePhases.h"

#include "engine/tween/TweenManager.h"

namespace engine {

void TweenUpdatePhases::FixedStep(World& world, float dt) {
    // A fixed step is a slice of game time; on the real clock it lasts that slice undone by the time scale.
    const float scale = world.Clock().TimeScale();
    world.Tweens().AdvanceFixed(dt, scale > 0.0f ? dt / scale : dt);
}

void TweenUpdatePhases::Render(World& world) {
    world.Tweens().AdvanceLate(world.Clock().DeltaTime(), world.Clock().UnscaledDeltaTime());
}

}  // namespace engine
