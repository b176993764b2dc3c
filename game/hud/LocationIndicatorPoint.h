#pragma once
#include "engine/core/Component.h"

namespace game {

// One level slot of the start screen's location bar: the rounded image on its object and, when it has one, the
// text label among its children.
class LocationIndicatorPoint : public engine::Component {
public:
    // Shows n as digits in the label, when there is one.
    void SetLabelNumber(int n);
    // A level already passed in this location: the image takes the filled colour of the gameplay settings.
    void Fill();
    // The level about to be played: its number in the label, and the point enlarged by the settings' scale.
    void DisplayAsCurrentLevelIndicator(int levels);
};

}  // namespace game
