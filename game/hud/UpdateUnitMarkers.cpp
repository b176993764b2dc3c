/*
 * Ranks the counter's shared marker list by distance, so that an index is a place in the order and
 * the cut at MaxMarkerCount keeps the nearest.
 */
#include "game/hud/UpdateUnitMarkers.h"

#include "engine/content/TypeRegistry.h"
#include "game/frame/Refs.h"
#include "game/hud/UnitMarker.h"

namespace game {

void UpdateUnitMarkers::Run() {
    UnitMarkerCounter& counter = *Refs::HeldOrNotNull(_unitMarkerCounter);
    counter.SortMarkersByDistanceToPlayer();
    for (std::size_t i = 0; i < counter.AllMarkers.size(); ++i) {
        UnitMarker& marker = *counter.AllMarkers[i];
        marker.UpdateUnitMarker();
        // Indices 0, 1 and 2 pass; 3 is the first disabled, after its update.
        if (i >= MaxMarkerCount) marker.Disable();
    }
}

bool UpdateUnitMarkers::HasMarkerOnScreen(const std::vector<UnitMarker*>& markers) {
    for (const UnitMarker* marker : markers)
        if (marker->IsMarkerOnScreen()) return true;
    return false;
}

RANKFIRE_COMPONENT(UpdateUnitMarkers) {}

}  // namespace game
