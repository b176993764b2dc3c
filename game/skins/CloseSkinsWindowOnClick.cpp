/*
 * Hides the open-skins button when the window's close button is enabled and brings it back when
 * that is clicked. OnEnable finds the open button and stores it in _button, and OnClick works from
 * that stored reference.
 */
#include "game/skins/CloseSkinsWindowOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace {
// The open-skins button's parent: what hides and shows.
engine::SceneObject* OpenButtonHolder(const ChooseSkinsOnClick* button) {
    // Null makes both callers leave the visibility alone.
    return button != nullptr ? button->GetSceneObject().GetParent() : nullptr;
}
}  // namespace

void CloseSkinsWindowOnClick::OnEnable() {
    ButtonListener::OnEnable();
    _button = engine::World::Current().FindObjectOfType<ChooseSkinsOnClick>();
    if (engine::SceneObject* holder = OpenButtonHolder(_button.Get())) holder->SetActive(false);
}

void CloseSkinsWindowOnClick::OnClick() {
    engine::Log::Info("VAR");
    // Without an open-skins button there is nothing to show or reset, but the window below still
    // closes.
    if (ChooseSkinsOnClick* button = _button.Get()) {
        if (engine::SceneObject* holder = OpenButtonHolder(button)) holder->SetActive(true);
        button->ResetClick();
    }
    _window->SetActive(false);
}

RANKFIRE_COMPONENT(CloseSkinsWindowOnClick) {
    t.Base<ButtonListener>()
        .Field("_window", &CloseSkinsWindowOnClick::_window)
        .Field("_button", &CloseSkinsWindowOnClick::_button);
}

}  // namespace game
