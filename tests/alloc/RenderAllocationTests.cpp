/*
 * Gathers 1000 mesh renderers of mixed shapes into one MeshBatches object again and again, without
 * stepping the world. The same object is kept throughout, because its lists must hold on to the
 * room they gained.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshBatches.h"
#include "support/AllocationCounter.h"

namespace {

// The renderer's per-frame gathering of what to draw: no heap once its lists have grown.
TEST(RenderAllocation, GatheringAThousandRenderersFrameAfterFrameAllocatesNothing) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("Unit");
        o.GetTransform().SetPosition({static_cast<float>(i % 30), 0.0f, static_cast<float>(i / 30)});
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.shape = static_cast<engine::MeshShape>(i % engine::kMeshShapeCount);
        r.blobShadow = i % 3 == 0;
    }
    engine::MeshBatches batches;
    // This first gather grows the lists, outside the count.
    batches.Gather(world);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int frame = 0; frame < 60; ++frame) batches.Gather(world);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Shadows belong to indices 0, 3, up to 999, which is 999 / 3 + 1 = 334.
    EXPECT_EQ(batches.Shadows().size(), 334u);
}

}  // namespace
