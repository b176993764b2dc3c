#include "game/levels/SceneTransitionAnimations.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/frame/CommonLazyFacade.h"
#include "game/frame/CoreSettings.h"
#include "game/levels/LevelLoadSugar.h"

namespace game {

void SceneTransitionAnimations::Start() {
    LevelLoadSugar::Required(CommonLazyFacade::StateMachine()).On<SceneLoading>([this] { FadeOut(); }, nullptr, this);
}

void SceneTransitionAnimations::FadeOut() {
    const engine::Ref<engine::SceneObject> fade = _fadeOut;
    engine::DelayedCall(CoreSettings::Require().veryFirstNextLevelLoadDelay, [fade] {
        if (engine::SceneObject* object = fade.Get()) object->SetActive(true);
    });
}

RANKFIRE_COMPONENT(SceneTransitionAnimations) { t.Field("_fadeOut", &SceneTransitionAnimations::_fadeOut); }

}  // namespace game
