#pragma once
#include <string>

#include "game/hud/TrackableValueUI.h"

namespace game {

// The scene's reward multiplier: "x" and the number as it is (a whole one without decimals).
class LevelMultiplierLabel : public TrackableValueUI<float> {
public:
    TrackableRef<float> FindTrackable() override;
    std::string ValueToText(float value) override;
};

}  // namespace game
