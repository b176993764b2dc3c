// What the billboard pass is handed: the live particles of every live effect, up to the batch's capacity.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBatch.h"

using namespace engine;

namespace {

class ParticleBatchTest : public ::testing::Test {
protected:
    ParticleBatchTest() { world.Clock().SetFixedDeltaTime(3600.0f); }
    // Playing, 10 a second living 0.5 s, so 5 alive after half a second.
    ParticleEffect& Effect(const char* name, float x) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition({x, 0, 0});
        ParticleEffect& e = o.AddComponent<ParticleEffect>();
        e.startLifetime = 0.5f;
        e.startSpeed = 0.0f;
        return e;
    }

    World world;
};

TEST_F(ParticleBatchTest, EveryLiveEffectsParticlesAreGatheredUpToTheCapacity) {
    ParticleBatch batch(7);
    batch.Gather(world);
    EXPECT_TRUE(batch.Particles().empty()) << "a world that never played an effect";

    Effect("First", 1);
    Effect("Second", 2);
    ParticleEffect& third = Effect("Third", 3);
    third.GetSceneObject().SetActive(false);
    world.Step(0.25f);
    world.Step(0.25f);
    batch.Gather(world);
    ASSERT_EQ(batch.Particles().size(), 7u);
    EXPECT_EQ(batch.Particles()[4].position.x, 1.0f);
    EXPECT_EQ(batch.Particles()[5].position.x, 2.0f);

    ParticleBatch roomy;
    roomy.Gather(world);
    EXPECT_EQ(roomy.Particles().size(), 10u) << "the inactive effect shows nothing";
}

}  // namespace
