#pragma once
#include <string>

#include "game/hud/TrackableValueUI.h"
#include "game/persistence/TrackableValue.h"

namespace game {

// The scene's level reward as read when the label is enabled: the prefix, then the whole number, also while
// counting up.
class LevelRewardLabel : public TrackableValueUI<float> {
public:
    std::string _preText;

    TrackableRef<float> FindTrackable() override;
    std::string ValueToText(float value) override { return FloatToText(value); }
    std::string FloatToText(float value) override;

private:
    // The reward is fixed once read: the label keeps its own value of it.
    TrackableValue<float> _reward;
};

}  // namespace game
