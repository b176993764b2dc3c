#pragma once
#include "engine/core/Component.h"

namespace game {

// Hands the game's vibration presets to the platform's haptics when the game starts.
class QHaptic : public engine::Component {
public:
    // engine::Failure naming the preset when a value is out of the haptics' range; then no preset changes.
    void Start() override;
};

}  // namespace game
