#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ButtonListener.h"

namespace game {

// Switches an object on when its button is clicked: a window that a button opens, next to the button's own
// listener (the skins button's, say).
class ShowObjectOnClick : public ButtonListener {
public:
    engine::Ref<engine::SceneObject> _target;

    // An unset target is a configuration error (a NullReferenceError naming the object).
    void OnClick() override;
};

}  // namespace game
