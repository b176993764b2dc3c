/*
 * Checks that pausing sets the world's clock scale to zero, that resuming gives the earlier scale
 * back, and that the dimming quad is added only during a pause. Each test has a world and a pause
 * object of its own, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "app/SessionPause.h"
#include "engine/core/World.h"

namespace {

TEST(SessionPauseTest, PausingStopsTheClockAndResumingBringsBackItsScale) {
    engine::World world;
    world.Clock().SetTimeScale(0.5f);
    app::SessionPause pause;
    pause.Pause(world);
    pause.Pause(world);  // focus lost while already paused by Esc
    EXPECT_TRUE(pause.Paused());
    EXPECT_EQ(world.Clock().TimeScale(), 0.0f);
    const float before = world.Clock().Time();
    world.Step(0.1f);
    EXPECT_EQ(world.Clock().Time(), before);
    pause.Resume(world);
    EXPECT_FALSE(pause.Paused());
    // The second Pause found a scale of 0; had it stored that, 0 would come back here instead of
    // 0.5.
    EXPECT_EQ(world.Clock().TimeScale(), 0.5f);
}

TEST(SessionPauseTest, TheScreenDimsOnlyWhilePaused) {
    engine::World world;
    app::SessionPause pause;
    engine::UiDrawList list;
    pause.AddOverlay(list, 540, 960);
    EXPECT_TRUE(list.Quads().empty());
    pause.Pause(world);
    pause.AddOverlay(list, 540, 960);
    ASSERT_EQ(list.Quads().size(), 1u);
    const engine::UiQuad& dim = list.Quads()[0];
    EXPECT_TRUE(dim.rect == (engine::Rect{{0, 0}, {540, 960}}));
    EXPECT_EQ(dim.texture, engine::UiTexture::White);
    EXPECT_GT(dim.color.a, 0.2f);
    EXPECT_LT(dim.color.a, 1.0f);
    EXPECT_LT(dim.color.r + dim.color.g + dim.color.b, 0.3f);
}

}  // namespace
