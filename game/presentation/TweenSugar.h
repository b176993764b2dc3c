#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/presentation/TweenData.h"

namespace game {

// The game's standard punches and shakes, with their parameters in TweenSettings.
struct TweenSugar {
    // The target's scale, by the amplitude on every axis.
    static engine::Tween Punch(engine::Transform& target, const PunchData& data);
    static engine::Tween PunchUI(engine::Transform& target);
    static engine::Tween PunchGameplay(engine::Transform& target);
    // The target's local position, by the amplitude on every axis, fading out towards the end.
    static engine::Tween Shake(engine::Transform& target, const ShakeData& data);
    static engine::Tween ShakeUI(engine::Transform& target);
    static engine::Tween ShakeGameplay(engine::Transform& target);
    // Switches the object on (or off) after `realSeconds` of real time, so also while the game is paused;
    // nothing happens when the object is gone by then.
    static engine::Tween SetActiveAfter(const engine::Ref<engine::SceneObject>& target, float realSeconds,
                                        bool active = true);
    // Restarts every tween with this id made on the object, its transform or any of its components.
    static void RestartTween(engine::SceneObject& target, std::string_view id);
};

}  // namespace game
