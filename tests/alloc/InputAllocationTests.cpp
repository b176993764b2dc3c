/*
 * Feeds a scripted mix of pointer, key and touch events into Input, steps the world and reads axes
 * and the joystick back, expecting no heap use after a warm-up. The script depends on the frame
 * number alone, so warm-up and measured frames run the same kinds of event.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "support/AllocationCounter.h"

namespace {

// Latching keys, axes, the pointer and touches, and the joystick's update, frame after frame: no heap.
TEST(InputAllocation, SteadyFramesOfKeysPointerTouchesAndJoystickAllocateNothing) {
    engine::World world;
    engine::Input input(world);
    engine::Joystick& joystick = engine::SceneObject::Create("joystick").AddComponent<engine::Joystick>();
    float sum = 0.0f;
    auto frame = [&](int i) {
        const float x = 200.0f + static_cast<float>(i % 50);
        if (i % 40 == 0) input.PointerDown({200.0f, 300.0f});
        input.PointerMove({x, 300.0f + static_cast<float>(i % 7)});
        if (i % 40 == 39) input.PointerUp({x, 300.0f});
        if (i % 10 == 0) input.PressKey(engine::KeyCode::W);
        if (i % 10 == 5) input.ReleaseKey(engine::KeyCode::W);
        // One touch lives for three frames: it begins, moves 5 to the right, then ends there.
        if (i % 3 == 0) input.TouchBegan(1, {x, 100.0f});
        if (i % 3 == 1) input.TouchMoved(1, {x + 5.0f, 100.0f});
        if (i % 3 == 2) input.TouchEnded(1, {x + 5.0f, 100.0f});
        world.Step(1.0f / 60.0f);
        sum += engine::Input::GetAxis("Vertical") + engine::Input::GetAxis("Mouse X") + joystick.Direction().x;
    };
    // 120 is a multiple of 40, 10 and 3, so the measured run starts with pointer, key and touch
    // released, at the start of each cycle.
    for (int i = 0; i < 120; ++i) frame(i);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 120; i < 720; ++i) frame(i);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_NE(sum, 0.0f);  // the frames did move the axes and the stick
}

}  // namespace
