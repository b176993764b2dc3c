/*
 * Locks the start overlay on a click and unlocks it in ResetClick, which CloseSkinsWindowOnClick
 * calls when the window closes.
 */
#include "game/skins/ChooseSkinsOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/hud/Tutorial.h"

namespace game {

namespace {
void LockStartOverlay(bool locked) {
    // Searched anew on each call; a scene without a Tutorial is left as it is.
    if (Tutorial* overlay = engine::World::Current().FindObjectOfType<Tutorial>()) overlay->SetLocked(locked);
}
}  // namespace

void ChooseSkinsOnClick::OnClick() {
    engine::Log::Info("VAR");
    LockStartOverlay(true);
}

void ChooseSkinsOnClick::ResetClick() { LockStartOverlay(false); }

RANKFIRE_COMPONENT(ChooseSkinsOnClick) { t.Base<ButtonListener>(); }

}  // namespace game
