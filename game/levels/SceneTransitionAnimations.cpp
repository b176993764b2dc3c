/*
 * Ties the fade to the SceneLoading state, which SceneLoader pushes before it starts waiting.
 */
#include "game/levels/SceneTransitionAnimations.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/CoreSettings.h"
#include "game/presentation/TweenSugar.h"

namespace game {

void SceneTransitionAnimations::Start() {
    engine::Required(CommonLazyFacade::StateMachine()).On<SceneLoading>([this] { FadeOut(); }, nullptr, this);
}

void SceneTransitionAnimations::FadeOut() {
    // The loader waits this same delay first and levelTransitionDuration after it, so the fade
    // gets that second wait to play in.
    TweenSugar::SetActiveAfter(_fadeOut, CoreSettings::Require().veryFirstNextLevelLoadDelay);
}

RANKFIRE_COMPONENT(SceneTransitionAnimations) { t.Field("_fadeOut", &SceneTransitionAnimations::_fadeOut); }

}  // namespace game
