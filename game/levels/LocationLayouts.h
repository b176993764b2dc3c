#pragma once
#include <cstddef>

#include "engine/core/Component.h"

namespace game {

// A location scene is played for several levels in a row; each of them has its own layout. The children of
// this object are the layouts, in order ("Layout 1", "Layout 2", ...): it keeps active only the one for the
// level's place in its location and switches the others off.
//
// It chooses in Awake, on the scene load's first pass over the objects: the inactive layouts never wake, so
// their obstacles never carve the navigation mesh (baked at its first use, on the first frame), their enemies
// never register and their spawners never spawn.
class LocationLayouts : public engine::Component {
public:
    void Awake() override;

    // The child index, 0-based, of the layout for the level after passedLevels. With fewer layouts than levels
    // in a location, the last layout serves the later places too.
    static std::size_t LayoutIndex(int passedLevels, int levelsPerLocation, std::size_t layoutCount);
};

}  // namespace game
