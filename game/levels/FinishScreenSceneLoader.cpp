/*
 * Turns a button click or a screen-wide pointer release into a scene load that the subclass
 * supplies through LoadScene. Both routes meet in OnClick, where _was drops repeats. SceneReload
 * then either loads or lets the click go once because a claim was made.
 */
#include "game/levels/FinishScreenSceneLoader.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/economy/ClaimRewardOnClick.h"

namespace game {

void FinishScreenSceneLoader::Update() {
    if (!_isButton && PrimaryPointerReleased()) OnClick();
}

void FinishScreenSceneLoader::OnClick() {
    if (_was) return;
    _was = true;
    SceneReload();
}

void FinishScreenSceneLoader::SceneReload() {
    const ClaimRewardOnClick* claim = engine::World::Current().FindObjectOfType<ClaimRewardOnClick>();
    if (claim != nullptr && claim->IsClaimed() && !_isClaimClickMissed) {
        // Reopens the gate OnClick has just closed, so the next click loads; _isClaimClickMissed
        // stays set, so this branch cannot swallow a second one.
        _was = false;
        _isClaimClickMissed = true;
        return;
    }
    LoadScene();
}

bool FinishScreenSceneLoader::PrimaryPointerReleased() {
    // One answer per frame for the mouse and the first finger together: a release is one click, never two.
    if (engine::Input::GetMouseButtonUp(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

RANKFIRE_ABSTRACT(FinishScreenSceneLoader) {
    t.Base<ButtonListener>().Field("_isButton", &FinishScreenSceneLoader::_isButton);
}

}  // namespace game
