#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/TarnCache.h"
#include "game/hud/UnitMarkerCounter.h"

namespace game {

class UnitMarker;

// Each frame: the markers nearest to the player shown, the rest updated and hidden.
class UpdateUnitMarkers : public TarnCache, public ITarnRun {
public:
    static constexpr int MaxMarkerCount = 3;

    void Run() override;
    // Whether any of `markers` is showing its view over its unit.
    static bool HasMarkerOnScreen(const std::vector<UnitMarker*>& markers);

private:
    engine::Ref<UnitMarkerCounter> _unitMarkerCounter;
};

}  // namespace game
