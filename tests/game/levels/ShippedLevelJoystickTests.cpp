// The stick of the first level as it ships: a touch delivered before a frame steers the player in that frame,
// though the level's dispatcher comes before the HUD in the scene.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/units/Unit.h"

namespace levelstest {
namespace {

class ShippedLevelJoystickTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
};

TEST_F(ShippedLevelJoystickTest, ATouchBeforeAFrameMovesThePlayerInThatFrame) {
    Launch("Level_1");
    TapToStart();
    Step(2);  // the units' first weapons arrive a frame after them
    const engine::Transform& player = Find<game::PlayerUnit>().GetTransform();
    const engine::Vector3 before = player.Position();

    // Pressed low on the screen, in the stick's area, and dragged a full stick's range to the right.
    input->PointerDown({270.0f, 200.0f});
    input->PointerMove({470.0f, 200.0f});
    Step();
    const engine::Vector3 moved = player.Position() - before;
    EXPECT_GT(moved.x, 0.05f) << "the player went right in the frame of the touch";
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
}

}  // namespace
}  // namespace levelstest
