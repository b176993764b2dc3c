#pragma once
#include "engine/core/Component.h"

namespace game {

// Moves its object up by CoreSettings.safeZoneOffset when it starts on a screen whose safe area is shorter
// than the screen (a notch or a rounded cut-out), so that it stays clear of it.
class SafeZoneOffsetY : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
