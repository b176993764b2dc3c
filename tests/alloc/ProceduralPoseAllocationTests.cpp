#include <gtest/gtest.h>

#include <cstddef>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ProceduralPose.h"
#include "support/AllocationCounter.h"

namespace {

// The renderer asks for every unit's pose every frame: walking, hit, dying, none of it touches the heap.

TEST(ProceduralPoseAllocation, ReadingThePoseAllocatesNothing) {
    engine::AnimatorController controller;
    controller.AddLayer("Base");
    controller.AddState("Locomotion", 1.0f, true);
    controller.AddLayer("Actions", 1.0f, "Idle");
    controller.AddState("Idle", 1.0f, true);
    controller.AddState("Death", 1.0f);
    controller.AddLayer("Hits", 1.0f, "Still");
    controller.AddState("Still", 1.0f, true);
    controller.AddState("ApplyDamage", 0.3f);
    engine::World world;
    engine::Animator& animator = engine::SceneObject::Create("Model").AddComponent<engine::Animator>();
    animator.SetController(&controller);
    animator.SetFloat("Movement", 1.0f);
    animator.CrossFadeInFixedTime("ApplyDamage", 0.1f, 2);
    animator.CrossFadeInFixedTime("Death", 0.1f, 1);
    world.Step(1.0f / 60.0f);  // the layers are bound

    float sink = 0.0f;
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 1000; ++i) sink += engine::ProceduralPose(animator, 0.01f * static_cast<float>(i)).flash;
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(sink, 0.0f);  // mid cross-fade into the hit: it flashed
    animator.SetController(nullptr);
}

}  // namespace
