#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/toolkit/TimeSpawner.h"
#include "support/AllocationCounter.h"

namespace {

TEST(ToolkitAllocation, ATimeSpawnerWaitingForItsNextSpawnAllocatesNothing) {
    engine::World world;
    engine::content::Template model;
    model.SetName("Model");
    model.prototype = &engine::SceneObject::CreateIn("Model", world.PrototypeScene());

    engine::SceneObject& spawner = engine::SceneObject::Create("Spawner");
    auto& timed = spawner.AddComponent<game::TimeSpawner>();
    timed.template_.name = "Model";
    timed.template_.ref = &model;
    timed._delayBetweenSpawns = {100.0f, 100.0f};
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(world.ActiveScene().RootCount(), 2u) << "the first copy is made in the first frame";

    support::AllocationScope scope;
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(world.ActiveScene().RootCount(), 2u);
}

}  // namespace
