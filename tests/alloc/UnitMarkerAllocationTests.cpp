#include <gtest/gtest.h>

#include <cmath>

#include "game/frame/Refs.h"
#include "game/hud/MarkerTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

class UnitMarkerAllocation : public gametest::MarkerWorldTest {};

// Five marked units, moving on and off the screen and behind the camera, trading ranks as they go: sorting,
// placing, turning and hiding the markers allocates nothing once running.
TEST_F(UnitMarkerAllocation, MarkersSortedPlacedAndHiddenEveryFrameAllocateNothing) {
    for (int i = 0; i < 5; ++i) AddMarkedEnemy("enemy", {0.0f, 0.0f, 4.0f + 2.0f * static_cast<float>(i)});
    const auto move = [this](int frame) {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const float t = static_cast<float>(frame + 37 * static_cast<int>(i)) / 60.0f;
            enemies[i].root->GetTransform().SetPosition({12.0f * std::sin(t), 0.0f, 12.0f * std::cos(t * 0.7f)});
        }
    };
    for (int frame = 0; frame < 120; ++frame) {
        move(frame);
        Step();
    }
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int frame = 120; frame < 720; ++frame) {
            move(frame);
            Step();
        }
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    int shown = 0;
    for (const gametest::UnitParts& enemy : enemies)
        for (const game::UnitMarker* marker : game::Refs::GetNotNull<game::UnitMarkerCounter>()->AllMarkers)
            if (marker->target.Get() == enemy.unit && Shown(*marker)) ++shown;
    EXPECT_EQ(shown, 3);
}

}  // namespace
