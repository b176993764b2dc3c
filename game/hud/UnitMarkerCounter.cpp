#include "game/hud/UnitMarkerCounter.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "game/hud/UnitMarker.h"

namespace game {

void UnitMarkerCounter::SortMarkersByDistanceToPlayer() {
    // An exchange sort: a level holds a few markers, and equal distances keep their relative order where
    // they are not moved past one another.
    for (std::size_t i = 0; i + 1 < AllMarkers.size(); ++i)
        for (std::size_t j = i + 1; j < AllMarkers.size(); ++j)
            if (!(AllMarkers[j]->DistanceToPlayer >= AllMarkers[i]->DistanceToPlayer))
                std::swap(AllMarkers[i], AllMarkers[j]);
}

const std::vector<UnitMarker*>& UnitMarkerCounter::GetSortedMarkers() {
    SortMarkersByDistanceToPlayer();
    return AllMarkers;
}

RANKFIRE_COMPONENT(UnitMarkerCounter) {}

}  // namespace game
