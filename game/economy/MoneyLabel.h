#pragma once
#include <string>

#include "game/hud/TrackableValueUI.h"

namespace game {

// The player's money as a whole number, "$" after it unless switched off; a count-up shows the bare number.
class MoneyLabel : public TrackableValueUI<float> {
public:
    bool _useDollarPostfix = true;

    TrackableRef<float> FindTrackable() override;
    std::string ValueToText(float value) override;
};

}  // namespace game
