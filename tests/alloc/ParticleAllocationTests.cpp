/*
 * Runs 50 particle effects for 60 frames and counts the heap use of reading their particles in two
 * ways: gathering the whole world into a capped batch, and listing one effect into a fixed array.
 * The final sizes show that both reached their limits.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/ParticleBatch.h"
#include "support/AllocationCounter.h"

namespace {

// Listing the live particles, frame after frame: no heap, whether one effect fills a caller's buffer or the
// renderer gathers many effects past its cap.
TEST(ParticleAllocation, ListingAndGatheringParticlesAllocatesNothing) {
    engine::World world;
    engine::ParticleEffect* first = nullptr;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("Sparks");
        o.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        auto& effect = o.AddComponent<engine::ParticleEffect>();
        effect.rateOverTime = 200.0f;
        effect.gravity = 9.8f;
        effect.drag = 1.0f;
        if (first == nullptr) first = &effect;
    }
    engine::ParticleBatch batch(4096);
    std::array<engine::Particle, 64> buffer;
    std::size_t allocations = 0, listed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1.0f / 60.0f);
        // Opened after Step, so that simulating the particles is left out of the count and just
        // the two reads are measured.
        support::AllocationScope scope;
        batch.Gather(world);
        listed = first->GetParticles(buffer);
        allocations += scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(listed, buffer.size());
    // 50 effects of about 200 particles make about 10000, well over the batch's 4096.
    EXPECT_EQ(batch.Particles().size(), 4096u) << "50 effects of 200 alive each, past the cap";
}

}  // namespace
