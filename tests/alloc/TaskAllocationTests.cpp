#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "support/AllocationCounter.h"

namespace {

engine::Task ShortRoutine(int& finished) {
    co_await engine::Seconds{0.05};
    co_await engine::NextFrame{};
    ++finished;
}

// A routine started every frame, as attacks start theirs: once the first frames have been kept, none allocates.
TEST(TaskAllocation, RoutinesStartedEveryFrameAllocateNothingOnceWarm) {
    engine::World world;
    int finished = 0;
    auto frame = [&] {
        engine::TaskScheduler::Run(ShortRoutine(finished));
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 600; ++i) frame();
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(finished, 600);
}

}  // namespace
