#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/content/Template.h"
#include "game/pools/PoolHub.h"
#include "game/pools/PoolMember.h"
#include "game/pools/PoolType.h"
#include "support/AllocationCounter.h"

namespace {

// Once a pool holds as many copies as are out at once, spawning them and letting them come back by themselves,
// frame after frame, must not touch the heap.
TEST(EffectPoolAllocation, SpawnAndReturnCyclesAfterWarmUpAllocateNothing) {
    engine::World world;
    engine::SceneObject& prototype = engine::SceneObject::Create("Spark");
    prototype.AddComponent<game::PoolMember>();
    prototype.SetActive(false);
    engine::content::Template sparkTemplate;
    sparkTemplate.prototype = &prototype;
    game::PoolType sparks;
    sparks.poolName = "Sparks";
    sparks.templateRef.ref = &sparkTemplate;
    sparks.templateRef.name = "Spark";
    sparks.size = 2;
    sparks.lifetime = 1;

    game::PoolHub& hub = engine::SceneObject::Create("Hub").AddComponent<game::PoolHub>();
    auto cycle = [&] {
        for (int i = 0; i < 16; ++i) hub.Spawn(sparks, engine::Vector3{1.0f * i, 0, 0});
        for (int frame = 0; frame < 5; ++frame) world.Step(0.25f);  // past the lifetime: all back
    };
    for (int i = 0; i < 3; ++i) cycle();
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 50; ++i) cycle();
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    game::Pool& pool = *hub.PoolOf(sparks);
    EXPECT_EQ(pool.Instances().Size(), 16u);
    EXPECT_EQ(pool.GetSceneObject().ChildCount(), 16u);
}

}  // namespace
