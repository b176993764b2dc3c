#pragma once
#include "engine/content/DesignerAction.h"
#include "game/ui/ButtonListener.h"

namespace game {

// Runs what a designer set up in content when its button is clicked: a window it opens, a sound, a scene.
class DoActionOnClick : public ButtonListener {
public:
    engine::content::DesignerAction action;

    void OnClick() override { action.Invoke(); }
};

}  // namespace game
