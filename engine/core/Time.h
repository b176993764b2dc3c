/*
 * Static shorthands that forward to the current world's clock. They hold no state and look the
 * world up on each call, so readers follow a change of current world, and the setters write to the
 * same clock the getters read. Code that can run without a world should check World::Exists first,
 * as SceneObject's destructor does.
 */
#pragma once
#include "engine/core/World.h"

namespace engine {

// The current world's clock, for code that reads time the way a game script does.
struct Time {
    static float deltaTime() { return World::Current().Clock().DeltaTime(); }
    static float unscaledDeltaTime() { return World::Current().Clock().UnscaledDeltaTime(); }
    static float time() { return World::Current().Clock().Time(); }
    static float unscaledTime() { return World::Current().Clock().UnscaledTime(); }
    static double realtimeSinceStartup() { return World::Current().Clock().RealtimeSinceStartup(); }
    static float timeScale() { return World::Current().Clock().TimeScale(); }
    static void SetTimeScale(float scale) { World::Current().Clock().SetTimeScale(scale); }
    static int frameCount() { return World::Current().Clock().FrameCount(); }
    static float fixedDeltaTime() { return World::Current().Clock().FixedDeltaTime(); }
    static int targetFrameRate() { return World::Current().Clock().TargetFrameRate(); }
    static void SetTargetFrameRate(int fps) { World::Current().Clock().SetTargetFrameRate(fps); }
};

}  // namespace engine
