#pragma once
#include "engine/content/DesignerAction.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

// Runs a designer action once, a random while of game time after the object starts.
class DoActionOnStart : public engine::Component {
public:
    engine::content::DesignerAction action;
    engine::Vector2 delay = engine::Vector2::zero();  // seconds: the range the wait is drawn from

    void Start() override;
};

}  // namespace game
