/*
 * Checks how a frame's real duration becomes game time, first on a bare FrameClock and then
 * through the static Time calls that hooks use. Each row of the first test continues from the
 * totals the row before it left, so the order of the rows matters. The second test steps a whole
 * world and records what Update and FixedUpdate read while they run.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(CoreFrameClockTest, ScaledAndUnscaledTimeAdvanceAsTheScaleSays) {
    struct Frame {
        float timeScale;
        float realDelta;
        float deltaTime, unscaledDelta, time, unscaledTime;
    };
    // Row 2 runs 0.2 s at scale 0.5: 0.1 s of game time, with totals of 0.2 and 0.3. The last row
    // shows a negative duration counted as zero in both totals.
    const Frame frames[] = {
        {1.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
        {0.5f, 0.2f, 0.1f, 0.2f, 0.2f, 0.3f},
        {0.0f, 0.25f, 0.0f, 0.25f, 0.2f, 0.55f},
        {2.0f, 0.05f, 0.1f, 0.05f, 0.3f, 0.6f},
        {1.0f, -1.0f, 0.0f, 0.0f, 0.3f, 0.6f},
    };
    FrameClock clock;
    int frame = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
        clock.SetTimeScale(f.timeScale);
        clock.BeginFrame(f.realDelta);
        ++frame;
        EXPECT_NEAR(clock.DeltaTime(), f.deltaTime, 1e-6f);
        EXPECT_NEAR(clock.UnscaledDeltaTime(), f.unscaledDelta, 1e-6f);
        EXPECT_NEAR(clock.Time(), f.time, 1e-5f);
        EXPECT_NEAR(clock.UnscaledTime(), f.unscaledTime, 1e-5f);
        EXPECT_EQ(clock.FrameCount(), frame);
    }
    // A stall becomes 1/3 s of game time, not a leap.
    clock.BeginFrame(2.0f);
    EXPECT_NEAR(clock.DeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(clock.Time(), 0.3f + 1.0f / 3.0f, 1e-5f);
    clock.SetTimeScale(-1.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
}

class CoreTimeTest : public coretest::WorldTest {};

TEST_F(CoreTimeTest, ScriptsReadTheFrameTheyRunIn) {
    struct Seen {
        float deltaTime = -1, fixedDeltaTime = -1;
        int frame = -1;
    } update, fixed;
    world.Clock().SetFixedDeltaTime(0.02f);
    SceneObject& o = Make("O", {"o"});
    auto& actions = Rec(o).actions;
    actions["Update"] = [&] { update = {Time::deltaTime(), Time::fixedDeltaTime(), Time::frameCount()}; };
    actions["FixedUpdate"] = [&] { fixed = {Time::deltaTime(), Time::fixedDeltaTime(), Time::frameCount()}; };
    // No fixed step fits into 0.01 s, but this step starts the component, without which
    // FixedUpdate would not be called in the next one.
    world.Step(0.01f);
    Time::SetTimeScale(0.5f);
    world.Step(0.1f);
    EXPECT_NEAR(update.deltaTime, 0.05f, 1e-6f);
    EXPECT_EQ(update.frame, 2);
    // Inside a fixed step the delta is the fixed step.
    EXPECT_NEAR(fixed.deltaTime, 0.02f, 1e-6f);
    EXPECT_EQ(fixed.frame, 2);
    EXPECT_NEAR(Time::time(), 0.06f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.11f, 1e-6f);
}

}  // namespace
