/*
 * Switches a chosen object on when the button is clicked; it never switches it off again.
 */
#include "game/ui/ShowObjectOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"

namespace game {

void ShowObjectOnClick::OnClick() {
    engine::SceneObject* target = _target.Get();
    // An unset target raises the error at the click, not when the button is enabled.
    if (target == nullptr)
        throw engine::NullReferenceError("ShowObjectOnClick on \"" + GetName() + "\" has nothing to show.");
    target->SetActive(true);
}

RANKFIRE_COMPONENT(ShowObjectOnClick) { t.Base<ButtonListener>().Field("_target", &ShowObjectOnClick::_target); }

}  // namespace game
