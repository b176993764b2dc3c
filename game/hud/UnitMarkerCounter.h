#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class UnitMarker;

// Every enabled unit marker, nearest to the player first once sorted; made on first request.
class UnitMarkerCounter : public engine::Component {
public:
    UnitMarkerCounter() { AllMarkers.reserve(32); }

    std::vector<UnitMarker*> AllMarkers;

    // In place, ascending by the last measured distance; allocates nothing.
    void SortMarkersByDistanceToPlayer();
    const std::vector<UnitMarker*>& GetSortedMarkers();
};

}  // namespace game
