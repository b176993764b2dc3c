/*
 * Checks that small toolkit components run without heap use once started. One test steps a scene
 * of movers, hooks, freezers and switchers while their inputs change; the other steps a spawner
 * that is waiting between two spawns. Both take their first steps before the AllocationScope
 * opens, since starting up may allocate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/toolkit/AxisMover.h"
#include "game/toolkit/FaceToCamera.h"
#include "game/toolkit/FactorObjectSwitcher.h"
#include "game/toolkit/RotationIgnorer.h"
#include "game/toolkit/TimeSpawner.h"
#include "game/toolkit/TransformFreezer.h"
#include "game/toolkit/TransformHook.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(ToolkitAllocation, SteadyFramesOfTheMotionComponentsAndSwitchersAllocateNothing) {
    CapturingSink log;
    World world;
    SceneObject::Create("Camera").AddComponent<Camera>();
    SceneObject& target = SceneObject::Create("Target");
    target.AddComponent<game::AxisMover>()._axis = {1, 0, 0.5f};
    target.GetComponent<game::AxisMover>()->_speed = 2.0f;
    for (int i = 0; i < 20; ++i) {
        SceneObject& hooked = SceneObject::Create("Hooked");
        // Kept inactive while its components are added and the hook's fields are set, so that they
        // are first activated with the target in place.
        hooked.SetActive(false);
        auto& hook = hooked.AddComponent<game::TransformHook>();
        hook.target = &target.GetTransform();
        hook.followSmoothness = 0.2f;
        hooked.AddComponent<game::FaceToCamera>();
        hooked.SetActive(true);
        SceneObject& bar = SceneObject::Create("Bar", &target);
        bar.AddComponent<game::RotationIgnorer>();
        bar.AddComponent<game::TransformFreezer>().freezeY = true;
        SceneObject& pile = SceneObject::Create("Pile");
        for (int c = 0; c < 4; ++c) SceneObject::Create("C" + std::to_string(c), &pile);
        pile.AddComponent<game::FactorObjectSwitcher>();
    }
    world.Step(1.0f / 60.0f);  // starts them
    // Building this vector allocates, so the search is done once, ahead of the scope.
    const std::vector<game::FactorObjectSwitcher*> switchers = world.FindObjectsOfType<game::FactorObjectSwitcher>();

    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int frame = 0; frame < 120; ++frame) {
            // The factor climbs from 0 to 119/120 over the window, so the switchers are measured
            // across their range and not at one standing value.
            for (game::FactorObjectSwitcher* switcher : switchers) switcher->factor = frame / 120.0f;
            world.Step(1.0f / 60.0f);
        }
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // 120 frames are 2 s, and at speed 2 that is about 4 units of travel. The limit of 3 leaves
    // room for how the axis is scaled, yet proves that the mover ran.
    EXPECT_GT(target.GetTransform().Position().x, 3.0f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The delay is fixed at 100 s by giving the same minimum and maximum, and the 600 measured frames
// cover just 10 s, so no second copy falls due inside the scope.
TEST(ToolkitAllocation, ATimeSpawnerWaitingForItsNextSpawnAllocatesNothing) {
    engine::World world;
    engine::content::Template model;
    model.SetName("Model");
    // The prototype lives in the prototype scene, so it is not among the roots counted in the
    // active scene.
    model.prototype = &engine::SceneObject::CreateIn("Model", world.PrototypeScene());

    engine::SceneObject& spawner = engine::SceneObject::Create("Spawner");
    auto& timed = spawner.AddComponent<game::TimeSpawner>();
    timed.template_.name = "Model";
    timed.template_.ref = &model;
    timed._delayBetweenSpawns = {100.0f, 100.0f};
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // The two roots are the spawner and its first copy. Checking this first makes sure that the
    // first spawn is over before counting starts.
    ASSERT_EQ(world.ActiveScene().RootCount(), 2u) << "the first copy is made in the first frame";

    support::AllocationScope scope;
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(scope.Count(), 0u);
    // Still two roots: the frames measured were pure waiting.
    EXPECT_EQ(world.ActiveScene().RootCount(), 2u);
}

}  // namespace
