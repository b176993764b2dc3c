#pragma once
#include <string>

#include "game/hud/LabelBase.h"

namespace game {

// Frames per second, from the last frame's real duration, four times a second.
class FPSLabel : public LabelBase {
public:
    float UpdateRate() const override { return 0.25f; }
    float StartRate() const override { return 0.0f; }
    std::string GetText() override;
};

}  // namespace game
