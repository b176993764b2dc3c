/*
 * Scans the frame's touches and invokes the action per touch that has just begun: two fingers
 * landing together run it twice.
 */
#include "game/toolkit/DoActionOnTap.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

void DoActionOnTap::Update() {
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) action.Invoke();
}

RANKFIRE_COMPONENT(DoActionOnTap) { t.Field("action", &DoActionOnTap::action); }

}  // namespace game
