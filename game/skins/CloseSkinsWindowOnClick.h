#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/skins/ChooseSkinsOnClick.h"
#include "game/ui/ButtonListener.h"

namespace game {

// The skins window's close button. While the window is open the open-skins button (when the scene has one) hides.
class CloseSkinsWindowOnClick : public ButtonListener {
public:
    engine::Ref<engine::SceneObject> _window;
    engine::Ref<ChooseSkinsOnClick> _button;  // the scene's, found when enabled; may be absent

    void OnEnable() override;
    // Shows the open-skins button again, unlocks the start overlay through it and hides the window.
    void OnClick() override;
};

}  // namespace game
