/*
 * Wraps the engine's tween calls in the game's own parameter records. The UI and gameplay variants
 * read TweenSettings::Current on each call and pass the matching record to Punch or Shake, which
 * return the tween with its ease set. Delayed activation and restarting by id do not use those
 * settings.
 */
#include "game/presentation/TweenSugar.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/TweenSettings.h"

namespace game {

engine::Tween TweenSugar::SetActiveAfter(const engine::Ref<engine::SceneObject>& target, float realSeconds,
                                         bool active) {
    // The lambda holds copies of the Ref and the flag, since it runs long after this call has
    // returned, and resolves the Ref only then.
    return engine::DelayedCall(realSeconds, [target, active] {
        if (engine::SceneObject* due = target.Get()) due->SetActive(active);
    });
}

engine::Tween TweenSugar::Punch(engine::Transform& target, const PunchData& data) {
    // An amplitude of 0.2 gives the punch vector {0.2, 0.2, 0.2}.
    const float a = data.amplitude;
    return engine::DOPunchScale(target, {a, a, a}, data.duration, data.vibrato, data.elasticity).SetEase(data.ease);
}

engine::Tween TweenSugar::PunchUI(engine::Transform& target) { return Punch(target, TweenSettings::Current().UIPunch); }

engine::Tween TweenSugar::PunchGameplay(engine::Transform& target) {
    return Punch(target, TweenSettings::Current().GameplayPunch);
}

engine::Tween TweenSugar::Shake(engine::Transform& target, const ShakeData& data) {
    return engine::DOShakePosition(target, data.duration, data.amplitude, data.vibrato, data.randomness, true)
        .SetEase(data.ease);
}

engine::Tween TweenSugar::ShakeUI(engine::Transform& target) { return Shake(target, TweenSettings::Current().UIShake); }

engine::Tween TweenSugar::ShakeGameplay(engine::Transform& target) {
    return Shake(target, TweenSettings::Current().GameplayShake);
}

void TweenSugar::RestartTween(engine::SceneObject& target, std::string_view id) {
    engine::TweenManager& tweens = engine::World::Current().Tweens();
    // Restart works per target, so the object and each of its components are asked in turn.
    tweens.Restart(target, id);
    for (std::size_t i = 0; i < target.ComponentCount(); ++i) tweens.Restart(target.GetComponentAt(i), id);
}

}  // namespace game
