/*
 * Checks that animations already running make no heap allocation per frame. It builds 300 objects,
 * steps the world through uncounted frames, counts allocations over 600 more, and finally confirms
 * that enough animations still play for the zero to mean something.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/ScaleAnimation.h"
#include "game/presentation/MovementAnimation.h"
#include "support/AllocationCounter.h"

namespace {

// Hundreds of looping scale and move animations, with pauses and random draws, frame after frame: no heap.

TEST(PresentationAllocation, LoopingAnimationsAllocateNothingPerFrame) {
    engine::World world;
    std::vector<game::QAnimation*> all;
    for (int i = 0; i < 300; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("Pulse");
        // Inactive while the component is added and set up, so the object becomes active only with
        // its settings in place.
        o.SetActive(false);
        if (i % 2) {
            auto& a = o.AddComponent<game::ScaleAnimation>();
            a.to = 2; a._loops = -1; a.delayBetweenYoyo = 0.05f + 0.001f * i; a.delayBetweenCycles = 0.1f;
            // Among the odd i, this holds for 1, 5, 9 and so on: half of the scale animations.
            a.isRandomnessSupported = i % 4 == 1; a._duration = {0.2f, 0.4f}; a._to = {1.5f, 2.0f};
            all.push_back(&a);
        } else {
            auto& a = o.AddComponent<game::MovementAnimation>();
            a._endPoint = {0, 1, 0}; a._isRelative = true; a._isHalf = true; a._loops = -1; a.duration = 0.3f + 0.001f * i;
            all.push_back(&a);
        }
        o.SetActive(true);
    }
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    int playing = 0;
    for (auto* a : all) playing += a->IsPlaying();
    EXPECT_GT(playing, 100);
}

}  // namespace
