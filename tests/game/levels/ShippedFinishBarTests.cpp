// The yard's gate as it ships: the HUD's bar shows how much of the way from the start to the gate is behind the
// player.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/hud/PlayerToFinishFillBar.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/rules/Finish.h"
#include "game/units/Unit.h"

namespace levelstest {
namespace {

class ShippedFinishBarTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
};

TEST_F(ShippedFinishBarTest, TheBarFillsAsThePlayerWalksTowardTheGate) {
    Launch("Level_3");
    TapToStart();
    auto& bar = Find<game::PlayerToFinishFillBar>();
    const engine::Image& fill = *bar._image;
    EXPECT_NEAR(fill.FillAmount(), 0.0f, 0.01f) << "nothing behind the player yet";

    engine::Transform& player = Find<game::PlayerUnit>().GetTransform();
    const engine::Vector3 start = player.Position();
    const float gateZ = Find<game::Finish>().GetTransform().Position().z;
    player.SetPosition({start.x, start.y, start.z + 0.5f * (gateZ - start.z)});
    Step(2);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.05f) << "half the way";
}

}  // namespace
}  // namespace levelstest
