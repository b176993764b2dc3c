#pragma once
#include "engine/content/DesignerAction.h"
#include "engine/core/Component.h"

namespace game {

// Runs a designer action for every finger that lands on the screen.
class DoActionOnTap : public engine::Component {
public:
    engine::content::DesignerAction action;

    void Update() override;
};

}  // namespace game
