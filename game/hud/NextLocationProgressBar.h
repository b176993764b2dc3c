#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/hud/LocationIndicatorPoint.h"

namespace game {

// The start screen's progress through the current location: the levels passed in it filled, the next one
// enlarged with its number, and the icon of the location that follows (hidden once the locations are used up).
// Drawn once, when it starts.
class NextLocationProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> _nextLocationImage;
    // The level slots of the current location, in order.
    std::vector<engine::Ref<LocationIndicatorPoint>> _points;

    void Start() override;

    // passedLevels levels passed; nextLocation 1..3, or -1 when the locations are used up.
    void Draw(int passedLevels, int nextLocation);

    // The place, 1..levelsPerLocation, of the level after passedLevels within its location.
    static int CurrentSlot(int passedLevels, int levelsPerLocation);
};

}  // namespace game
