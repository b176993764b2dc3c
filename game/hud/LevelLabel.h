#pragma once
#include <string>

#include "game/hud/LabelBase.h"

namespace game {

// The number of the level being played: the levels passed so far, plus one.
class LevelLabel : public LabelBase {
public:
    float UpdateRate() const override { return 999.0f; }
    // Again shortly after start, once the scene's progression store has read the saves.
    float StartRate() const override { return 0.1f; }
    std::string GetText() override;
};

}  // namespace game
