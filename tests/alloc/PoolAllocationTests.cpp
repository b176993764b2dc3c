/*
 * Spawns and despawns 16 copies of a decal over and over through the static TarnPool. Three cycles
 * create the copies, then 100 more must reuse them without touching the heap.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/pools/TarnPool.h"
#include "support/AllocationCounter.h"

namespace {

// Once its copies exist, taking objects from the pool and giving them back must not touch the heap.
TEST(PoolAllocation, SpawnDespawnCycleAfterWarmUpAllocatesNothing) {
    // The pool is static, so it is reset on both sides of the world's lifetime to keep tests
    // apart.
    game::TarnPool::Reset();
    {
        engine::World world;
        engine::SceneObject& decal = engine::SceneObject::Create("Decal");
        engine::SceneObject::Create("Child", &decal);
        int spawned = 0;
        game::TarnPool::OnObjectSpawned().Subscribe([&spawned](engine::SceneObject&) { ++spawned; });
        engine::SceneObject* taken[16];
        auto cycle = [&] {
            for (auto*& t : taken) t = &game::TarnPool::Spawn(decal, engine::Vector3{1, 0, 2}, engine::Quaternion::identity(), true);
            for (auto* t : taken) game::TarnPool::Despawn(*t, 0.0f, true);
        };
        for (int i = 0; i < 3; ++i) cycle();
        std::size_t allocations = 0;
        {
            support::AllocationScope scope;
            for (int i = 0; i < 100; ++i) cycle();
            allocations = scope.Count();
        }
        EXPECT_EQ(allocations, 0u);
        // 3 warm-up cycles and 100 measured ones, 16 spawns each: 1648 events.
        EXPECT_EQ(spawned, 103 * 16);
        // Each cycle returns its 16 before the next one takes any, so no 17th copy is needed.
        EXPECT_EQ(game::TarnPool::PoolDictionary()["Decal"].size(), 16u);
    }
    game::TarnPool::Reset();
}

}  // namespace
