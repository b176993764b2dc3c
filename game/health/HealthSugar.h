#pragma once
#include "engine/core/SceneObject.h"

namespace game {

// Timed removal of things that may carry a Health.
class HealthSugar {
public:
    HealthSugar() = delete;

    // After `delay` real seconds, a lethal hit from `killer` on the target's Health (looked for on the target,
    // then, with checkHierarchy, in its children and then its parents); without one the target is destroyed
    // after `delay`. A target gone by then is left alone.
    static void Kill(engine::SceneObject& target, engine::SceneObject* killer, float delay, bool checkHierarchy);
    static void KillSelf(engine::SceneObject& target, float delay, bool checkHierarchy) {
        Kill(target, &target, delay, checkHierarchy);
    }
};

}  // namespace game
