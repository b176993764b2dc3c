#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleEffect.h"

using namespace engine;

namespace {

// An effect of 1 s cycles, 10 particles a second living 0.5 s, not playing on its own.
class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffectTest() {
        world.Clock().SetFixedDeltaTime(3600.0f);
        object = &SceneObject::Create("Sparks");
        object->SetActive(false);  // so that it does not play on awake before it is set up
        effect = &object->AddComponent<ParticleEffect>();
        effect->playOnAwake = false;
        effect->duration = 1.0f;
        effect->startLifetime = 0.5f;
        effect->rateOverTime = 10.0f;
        object->SetActive(true);
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }

    CapturingSink log;
    World world;
    SceneObject* object = nullptr;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, AnEffectThatDoesNotLoopStopsAfterItsDurationAndItsParticlesDieOut) {
    effect->looping = false;
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 0);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 2);  // 10 a second for 0.25 s, rounded down
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 5);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 5);  // the first ones die as new ones come: 0.5 s worth at most
    EXPECT_FLOAT_EQ(effect->PlaybackTime(), 0.75f);
    Step(0.25f);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 5);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 2);
    Step(0.25f);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_EQ(EffectsSystem::Get().LiveCount(), 0u);  // nothing left to advance
}

TEST_F(ParticleEffectTest, ALoopingEffectGoesOnAroundItsCycle) {
    effect->Play();
    Step(0.25f, 9);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(effect->PlaybackTime(), 0.25f);
    EXPECT_EQ(effect->ParticleCount(), 5);
}

TEST_F(ParticleEffectTest, PlayGoesOnWhilePlayingAndStartsOverAfterAStop) {
    effect->Play();
    Step(0.25f, 2);
    effect->Play();
    EXPECT_FLOAT_EQ(effect->PlaybackTime(), 0.5f);
    effect->Stop();
    effect->Play();
    EXPECT_EQ(effect->PlaybackTime(), 0.0f);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, StoppedParticlesLiveOnBesideThoseOfTheNextPlay) {
    effect->Play();
    Step(0.25f, 2);  // 5 alive
    effect->Stop();
    Step(0.125f);  // 3.75 particles' worth left of the stopped stretch
    EXPECT_EQ(effect->ParticleCount(), 3);
    effect->Play();
    Step(0.125f);  // 2.5 old left, 1.25 new
    EXPECT_EQ(effect->ParticleCount(), 3);
    Step(0.25f);  // the old ones are gone, 3.75 new
    EXPECT_EQ(effect->ParticleCount(), 3);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 5);
}

TEST_F(ParticleEffectTest, ClearRemovesTheLiveParticlesAndAPlayingEffectEmitsAfresh) {
    effect->Play();
    Step(0.25f, 2);
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_TRUE(effect->IsPlaying());
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 2);

    effect->Stop();
    EXPECT_TRUE(effect->IsAlive());
    effect->Clear();
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, GameTimeDrivesIt) {
    effect->looping = false;
    Time::SetTimeScale(0.0f);
    effect->Play();
    Step(0.25f, 8);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->PlaybackTime(), 0.0f);
    Time::SetTimeScale(2.0f);
    Step(0.25f, 2);
    EXPECT_FALSE(effect->IsPlaying());
    Time::SetTimeScale(1.0f);
}

TEST_F(ParticleEffectTest, SwitchingTheObjectOffAndOnRestartsAnEffectThatPlaysOnAwake) {
    effect->playOnAwake = true;
    effect->Play();
    Step(0.25f, 3);
    object->SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 0);
    object->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->PlaybackTime(), 0.0f);

    effect->playOnAwake = false;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, AnEffectThatIsNotActiveAndEnabledDoesNotPlay) {
    effect->SetEnabled(false);
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    effect->SetEnabled(true);
    object->SetActive(false);
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(EffectsSystem::Get().LiveCount(), 0u);
}

TEST_F(ParticleEffectTest, ADestroyedEffectIsDroppedFromTheLiveOnes) {
    effect->Play();
    Step(0.25f);
    world.DestroyImmediate(object);
    Step(0.25f);  // under the sanitizer a touch of the freed effect would stop here
    EXPECT_EQ(EffectsSystem::Get().LiveCount(), 0u);
}

}  // namespace
