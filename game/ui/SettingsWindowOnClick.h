#pragma once
#include "engine/core/Ref.h"
#include "game/ui/ButtonListener.h"
#include "game/ui/SettingsWindow.h"

namespace game {

// The gear button (`_open` true) or the settings window's close button (false).
class SettingsWindowOnClick : public ButtonListener {
public:
    engine::Ref<SettingsWindow> _window;
    bool _open = true;

    // An unset window is a configuration error (a NullReferenceError naming the object).
    void OnClick() override;
};

}  // namespace game
