/*
 * Builds the tween that fades the target's graphic, either to the configured alpha or from zero up
 * to the alpha it has now.
 */
#include "game/presentation/FadeAnimation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/TweenManager.h"

namespace game {

engine::Tween FadeAnimation::CreateTween() {
    engine::IAlphaTarget* graphic = Target().GetSceneObject().GetComponent<engine::IAlphaTarget>();
    if (graphic == nullptr) throw engine::Failure(kNoGraphic);
    if (_fromZero) {
        // Read before the alpha is zeroed, or the fade would end at 0: a graphic at 0.8 drops to 0
        // as the tween is made, then rises to 0.8.
        const float shown = graphic->GetAlpha();
        graphic->SetAlpha(0.0f);
        return engine::DOFade(*graphic, shown, CalculatedDuration());
    }
    return engine::DOFade(*graphic, CalculatedTo(), CalculatedDuration());
}

RANKFIRE_COMPONENT(FadeAnimation) { t.Base<QAnimation>().Field("_fromZero", &FadeAnimation::_fromZero); }

}  // namespace game
