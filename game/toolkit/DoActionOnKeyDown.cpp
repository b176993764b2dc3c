/*
 * Polls the key once per frame and invokes the action on the press itself, so holding the key does
 * not repeat it.
 */
#include "game/toolkit/DoActionOnKeyDown.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

void DoActionOnKeyDown::Update() {
    if (engine::Input::GetKeyDown(keyCode)) action.Invoke();
}

RANKFIRE_COMPONENT(DoActionOnKeyDown) {
    t.Field("keyCode", &DoActionOnKeyDown::keyCode).Field("action", &DoActionOnKeyDown::action);
}

}  // namespace game
