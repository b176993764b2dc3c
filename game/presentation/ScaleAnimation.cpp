/*
 * Builds the uniform scale tween for the base animation from the target value and duration
 * calculated there.
 */
#include "game/presentation/ScaleAnimation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/TweenManager.h"

namespace game {

engine::Tween ScaleAnimation::CreateTween() {
    return engine::DOScale(GetTransform(), CalculatedTo(), CalculatedDuration());
}

RANKFIRE_COMPONENT(ScaleAnimation) { t.Base<QAnimation>(); }

}  // namespace game
