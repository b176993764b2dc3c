#pragma once
#include "engine/core/Component.h"

namespace game {

// Moves its object into the scene's first canvas when it starts: HUD pieces placed outside the HUD (templates
// of units, pickups) draw inside it.
class CanvasChild : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
