/*
 * Builds a scale punch for the base to drive, either the shared UI one or one from the component's
 * settings.
 */
#include "game/presentation/PunchAnimation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/TweenSugar.h"

namespace game {

engine::Tween PunchAnimation::CreateTween() {
    // This branch reads no strength, duration or oscillation settings, since the shared punch
    // takes just the target.
    if (_isPunchUI) return TweenSugar::PunchUI(Target());
    const float strength = CalculatedTo();
    return engine::DOPunchScale(Target(), {strength, strength, strength}, CalculatedDuration(), _vibratio, _elasity);
}

RANKFIRE_COMPONENT(PunchAnimation) {
    t.Base<QAnimation>()
        .Field("_isPunchUI", &PunchAnimation::_isPunchUI)
        .Field("_vibratio", &PunchAnimation::_vibratio)
        .Field("_elasity", &PunchAnimation::_elasity);
}

}  // namespace game
