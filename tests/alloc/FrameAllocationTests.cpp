/*
 * Steps a world of 1000 units and expects no heap use per frame once it is warm. Each unit has one
 * component driven through the game's dispatcher and one driven by the engine's own Update hook,
 * and both count their calls. The counters show afterwards that the measured frames did real work
 * for active units and none for inactive ones.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/frame/TarnCache.h"
#include "game/frame/TarnCacheCore.h"
#include "game/frame/TarnCacheEntry.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "support/AllocationCounter.h"

namespace {

class TickingSystem final : public game::TarnCache, public game::ITarnRun, public game::ITarnLateRun {
public:
    void Run() override { ++runs; }
    void LateRun() override { ++lateRuns; }
    int runs = 0;
    int lateRuns = 0;
};

class EngineUpdater final : public engine::Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Whole frames of a world whose systems run through the dispatcher and whose components get engine hooks:
// once warmed up, a frame must not touch the heap.
TEST(FrameAllocation, SteadyFramesWithDispatcherAndHooksAllocateNothing) {
    // The dispatcher's state is static and outlives a world, so it is reset before this world is
    // built and again after the inner block has destroyed it.
    game::TarnCacheCore::Reset();
    {
        engine::World world;
        engine::Input input(world);
        engine::SceneObject::Create("entry").AddComponent<game::TarnCacheEntry>();
        std::vector<TickingSystem*> systems;
        std::vector<EngineUpdater*> updaters;
        for (int i = 0; i < 1000; ++i) {
            engine::SceneObject& o = engine::SceneObject::Create("unit");
            systems.push_back(&o.AddComponent<TickingSystem>());
            o.AddComponent<game::TarnCacheInstallMachine>();
            updaters.push_back(&o.AddComponent<EngineUpdater>());
        }
        // Half of them paused: the flag test must not allocate either.
        for (std::size_t i = 0; i < systems.size(); i += 2) systems[i]->GetSceneObject().SetActive(false);
        // Five warm-up frames let buffers reach their size before counting starts.
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);

        std::size_t allocations = 0;
        {
            support::AllocationScope scope;
            for (int i = 0; i < 100; ++i) world.Step(1.0f / 60.0f);
            allocations = scope.Count();
        }
        EXPECT_EQ(allocations, 0u);
        // 5 warm-up frames and 100 measured ones make 105 calls. Odd indices stayed active.
        EXPECT_EQ(systems[1]->runs, 105);
        EXPECT_EQ(systems[1]->lateRuns, 105);
        // Even indices were deactivated before the first Step, so their counters stay at 0.
        EXPECT_EQ(systems[0]->runs, 0);
        EXPECT_EQ(updaters[1]->updates, 105);
        EXPECT_EQ(updaters[0]->updates, 0);
    }
    game::TarnCacheCore::Reset();
}

}  // namespace
