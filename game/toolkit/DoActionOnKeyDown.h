#pragma once
#include "engine/content/DesignerAction.h"
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace game {

// Runs a designer action in the frame its key goes down.
class DoActionOnKeyDown : public engine::Component {
public:
    engine::KeyCode keyCode = engine::KeyCode::None;
    engine::content::DesignerAction action;

    void Update() override;
};

}  // namespace game
