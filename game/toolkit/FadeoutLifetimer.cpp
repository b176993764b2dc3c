#include "game/toolkit/FadeoutLifetimer.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace game {

void FadeoutLifetimer::Start() {
    engine::Graphic* graphic = GetSceneObject().GetComponent<engine::Graphic>();
    if (graphic == nullptr) throw engine::NullReferenceError("No UI graphic on " + GetName() + " to fade out.");
    // A lifetime shorter than the wait leaves nothing to fade over: the graphic drops to 0 at once.
    const float fadeDuration = std::max(0.0f, CalculatedLifetime() - startFadeoutTime);
    engine::DOFade(*graphic, 0.0f, fadeDuration).SetDelay(startFadeoutTime);
}

RANKFIRE_COMPONENT(FadeoutLifetimer) {
    t.Base<Lifetimer>().Field("startFadeoutTime", &FadeoutLifetimer::startFadeoutTime);
}

}  // namespace game
