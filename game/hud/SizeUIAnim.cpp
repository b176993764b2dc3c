#include "game/hud/SizeUIAnim.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void SizeUIAnim::ScaleTo(float scale) {
    // A release during the press tween takes over from it rather than fighting it.
    _tween.Kill();
    _tween = engine::DOScale(GetTransform(), scale, duration).SetRelative(_isRelative);
}

RANKFIRE_COMPONENT(SizeUIAnim) {
    t.Base<UIAnim>()
        .Field("from", &SizeUIAnim::from)
        .Field("to", &SizeUIAnim::to)
        .Field("_isRelative", &SizeUIAnim::_isRelative);
}

}  // namespace game
