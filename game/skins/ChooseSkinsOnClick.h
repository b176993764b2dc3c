#pragma once
#include "game/ui/ButtonListener.h"

namespace game {

// The open-skins button. Showing the window is wired on the same button's click; this locks the start overlay
// meanwhile, so that a tap meant for the window never starts the level behind it.
class ChooseSkinsOnClick : public ButtonListener {
public:
    void OnClick() override;
    // The window closed: the start overlay takes taps again.
    void ResetClick();
};

}  // namespace game
