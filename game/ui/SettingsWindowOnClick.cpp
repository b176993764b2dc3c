/*
 * Opens or closes the settings window on a click, as _open says, so one component serves both
 * buttons.
 */
#include "game/ui/SettingsWindowOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"

namespace game {

void SettingsWindowOnClick::OnClick() {
    SettingsWindow* window = _window.Get();
    // Checked at the click, so a missing window shows only once the button is used.
    if (window == nullptr)
        throw engine::NullReferenceError("SettingsWindowOnClick on \"" + GetName() + "\" has no settings window.");
    if (_open) window->Open();
    else window->Close();
}

RANKFIRE_COMPONENT(SettingsWindowOnClick) {
    t.Base<ButtonListener>().Field("_window", &SettingsWindowOnClick::_window).Field("_open", &SettingsWindowOnClick::_open);
}

}  // namespace game
