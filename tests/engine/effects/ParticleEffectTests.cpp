/*
 * Checks when a particle effect emits, how long its particles live and where they are. The fixture
 * sets up an effect that a test starts with Play and moves on by stepping the world, frame by
 * frame. With 10 particles a second, births fall at 0.1 s, 0.2 s and so on, and a particle is gone
 * once its age reaches 0.5 s; the expected counts follow from these two rules. Each Play opens a
 * new stretch of emission, and the particles of earlier stretches live on beside it until they age
 * out or are cleared. EffectsSystem holds the effects that still need stepping, and an effect must
 * leave it once it has ended.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// An effect of 1 s cycles, 10 particles a second living 0.5 s, not playing on its own.
class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffectTest() {
        // A fixed step of an hour is far longer than the few seconds of play in a test.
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
    std::vector<Particle> Particles() const {
        // Room for 64 particles; any beyond that would be missing from the list, so tests keep
        // below it.
        std::vector<Particle> out(64);
        out.resize(effect->GetParticles(out));
        return out;
    }

    // Declared before world, so it is installed first and still listens while the world is torn
    // down.
    CapturingSink log;
    World world;
    SceneObject* object = nullptr;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, AnEffectThatDoesNotLoopStopsAfterItsDurationAndItsParticlesDieOut) {
    effect->looping = false;
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    // Play itself emits nothing; the first particle is due at 0.1 s.
    EXPECT_EQ(effect->ParticleCount(), 0);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 2);  // 10 a second for 0.25 s, rounded down
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 5);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 5);  // the first ones die as new ones come: 0.5 s worth at most
    EXPECT_FLOAT_EQ(effect->PlaybackTime(), 0.75f);
    Step(0.25f);
    // At 1.0 s the duration is over and emission ends, but the particles born at 0.6 to 1.0 s keep
    // the effect alive.
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 5);
    Step(0.25f);
    EXPECT_EQ(effect->ParticleCount(), 3);  // those born at 0.8, 0.9 and 1.0 s are younger than 0.5 s
    Step(0.25f);
    EXPECT_FALSE(effect->IsAlive());
    // At 1.5 s the last particle, born at 1.0 s, is exactly 0.5 s old and already counts as dead.
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_EQ(EffectsSystem::Get().LiveCount(), 0u);  // nothing left to advance
}

TEST_F(ParticleEffectTest, ALoopingEffectGoesOnAroundItsCycle) {
    effect->Play();
    // 9 frames make 2.25 s, which is two whole cycles and 0.25 s of the third.
    Step(0.25f, 9);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(effect->PlaybackTime(), 0.25f);
    // Those born at 1.8 to 2.2 s are alive, so emission runs on across the end of a cycle without
    // a gap.
    EXPECT_EQ(effect->ParticleCount(), 5);
}

TEST_F(ParticleEffectTest, PlayGoesOnWhilePlayingAndStartsOverAfterAStop) {
    effect->Play();
    Step(0.25f, 2);
    // Without a Stop before it, Play changes nothing; a restart would put the time back to 0.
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
    Step(0.125f);  // of the stopped stretch, those born at 0.2 to 0.5 s are left
    EXPECT_EQ(effect->ParticleCount(), 4);
    effect->Play();
    Step(0.125f);  // 0.3 to 0.5 s old ones left, one new
    EXPECT_EQ(effect->ParticleCount(), 4);
    Step(0.25f);  // the old ones are gone, 3 new
    EXPECT_EQ(effect->ParticleCount(), 3);
    // The second play is 0.625 s old now: its first particle has died, and those of 0.2 to 0.6 s
    // remain.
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
    // Without the Clear there would be 5 at this point, born at 0.3 to 0.7 s.
    EXPECT_EQ(effect->ParticleCount(), 2);

    effect->Stop();
    EXPECT_TRUE(effect->IsAlive());
    // A stopped effect lives only through its particles, so clearing them ends it at once.
    effect->Clear();
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, GameTimeDrivesIt) {
    effect->looping = false;
    Time::SetTimeScale(0.0f);
    effect->Play();
    // Eight frames pass, but at a time scale of 0 they add no game time.
    Step(0.25f, 8);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->PlaybackTime(), 0.0f);
    Time::SetTimeScale(2.0f);
    // Two frames of 0.25 s at double speed make 1 s, the whole duration.
    Step(0.25f, 2);
    EXPECT_FALSE(effect->IsPlaying());
    Time::SetTimeScale(1.0f);
}

TEST_F(ParticleEffectTest, SwitchingTheObjectOffAndOnRestartsAnEffectThatPlaysOnAwake) {
    effect->playOnAwake = true;
    effect->Play();
    Step(0.25f, 3);
    // Switching off is harder than Stop: the live particles go too.
    object->SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->ParticleCount(), 0);
    object->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    // The time had reached 0.75 s before, so the effect starts over and does not resume.
    EXPECT_EQ(effect->PlaybackTime(), 0.0f);

    effect->playOnAwake = false;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, AnEffectThatIsNotActiveAndEnabledDoesNotPlay) {
    // Two separate switches are tried, first the component's own and then the object's; either one
    // is enough to keep Play from starting.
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
    // The effect is still playing here, so it has to leave the list of live ones by being
    // destroyed and not by running out.
    world.DestroyImmediate(object);
    Step(0.25f);  // under the sanitizer a touch of the freed effect would stop here
    EXPECT_EQ(EffectsSystem::Get().LiveCount(), 0u);
}

TEST_F(ParticleEffectTest, TheParticlesListedAreTheOnesCountedAcrossPlaysStopsAndClears) {
    // One step of the story: act is applied, seconds go by, and alive particles must then be both
    // counted and listed. The moments build on each other, so their order matters.
    struct Moment {
        const char* what;
        void (*act)(ParticleEffect&);
        float seconds;
        int alive;
    };
    auto none = [](ParticleEffect&) {};
    // At "three stretches" the first play has one particle left, the second two, and the third has
    // just made one: 4. Clear then drops them all, and the third play, going from 0.1 to 0.35 s,
    // adds those of 0.2 and 0.3 s.
    const Moment moments[] = {
        {"playing", [](ParticleEffect& e) { e.Play(); }, 0.3f, 3},
        {"a lifetime's worth", none, 0.4f, 5},
        {"stopped", [](ParticleEffect& e) { e.Stop(); }, 0.15f, 4},
        {"a second play beside the first", [](ParticleEffect& e) { e.Play(); }, 0.2f, 4},
        {"three stretches", [](ParticleEffect& e) { e.Stop(); e.Play(); }, 0.1f, 4},
        {"cleared", [](ParticleEffect& e) { e.Clear(); }, 0.25f, 2},
        {"stopped for good", [](ParticleEffect& e) { e.Stop(); }, 0.5f, 0},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        m.act(*effect);
        // Rounded, because a quotient such as 0.3 / 0.05 may come out just below 6 and a plain
        // cast would lose a frame.
        Step(0.05f, static_cast<int>(std::lround(m.seconds / 0.05f)));
        EXPECT_EQ(effect->ParticleCount(), m.alive);
        EXPECT_EQ(Particles().size(), static_cast<std::size_t>(m.alive));
    }
}

TEST_F(ParticleEffectTest, AParticleFliesOutFromTheEffectAsItAgesGrowingAndFading) {
    object->GetTransform().SetPosition({3, 1, -2});
    effect->coneAngle = 0.0f;  // straight up the object's axis
    effect->startSpeed = 4.0f;
    effect->startSize = 1.0f;
    effect->endSize = 3.0f;
    effect->startColor = {1, 0, 0, 1};
    effect->endColor = {0, 0, 1, 0};
    effect->Play();
    Step(0.25f);  // born at 0.1 and 0.2 s
    const std::vector<Particle> young = Particles();
    ASSERT_EQ(young.size(), 2u);
    Step(0.2f);
    const std::vector<Particle> old = Particles();
    // At 0.45 s those born at 0.3 and 0.4 s have joined at the end. The list runs from oldest to
    // youngest, so index i is the same particle in both lists.
    ASSERT_EQ(old.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The first particle goes from 0.15 to 0.35 s of age, the second from 0.05 to 0.25 s.
        const float ageThen = 0.25f - 0.1f * static_cast<float>(i + 1), ageNow = ageThen + 0.2f;
        const Vector3 outThen = young[i].position - Vector3{3, 1, -2}, outNow = old[i].position - Vector3{3, 1, -2};
        EXPECT_NEAR(outThen.x, 0.0f, 1e-4f);
        EXPECT_NEAR(outThen.z, 0.0f, 1e-4f);
        EXPECT_GT(outThen.y, 0.0f);
        // At one speed, between half and all of the effect's: the way out grows with age, no faster.
        EXPECT_NEAR(outNow.y / outThen.y, ageNow / ageThen, 1e-3f);
        EXPECT_GE(outNow.y / ageNow, 2.0f - 1e-3f);
        EXPECT_LE(outNow.y / ageNow, 4.0f + 1e-3f);
        // At an age of 0.35 s, 0.7 of the lifetime, the size is 1 + 2 * 0.7 = 2.4, and red and
        // alpha are down to 0.3.
        EXPECT_NEAR(old[i].size, 1.0f + 2.0f * ageNow / 0.5f, 1e-4f);
        EXPECT_NEAR(old[i].color.r, 1.0f - ageNow / 0.5f, 1e-4f);
        EXPECT_NEAR(old[i].color.a, 1.0f - ageNow / 0.5f, 1e-4f);
    }
    // Height above the effect divided by age, 0.35 and 0.25 s, gives each particle's speed.
    EXPECT_NE((old[0].position.y - 1) / 0.35f, (old[1].position.y - 1) / 0.25f) << "each particle has a speed of its own";

    // They fly from where the effect is now, along its own up axis.
    object->GetTransform().SetPosition({0, 0, 0});
    object->GetTransform().SetRotation(Quaternion::AngleAxis(90, Vector3::forward()));
    // Listed again without a step: positions follow the effect's present transform even for
    // particles born before it moved. The up axis now lies along world X, so the height stays 0.
    for (const Particle& p : Particles()) {
        EXPECT_GT(std::abs(p.position.x), 0.1f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
    }
}

TEST_F(ParticleEffectTest, ParticlesLeaveWithinTheConeAndEachPlayScattersItsOwnWay) {
    effect->coneAngle = 30.0f;
    effect->Play();
    Step(0.15f, 3);
    const std::vector<Particle> first = Particles();
    ASSERT_EQ(first.size(), 4u);
    // The effect stands at the origin, so a particle's normalized position is its direction, and y
    // is the cosine of its angle to the up axis.
    for (const Particle& p : first) EXPECT_GE(p.position.normalized().y, Mathf::Cos(30.0f) - 1e-4f);
    EXPECT_EQ(Particles()[2].position, first[2].position) << "the same moment looks the same";
    // Stop is needed for Play to start anew, and Clear so that index 0 is a particle of the new
    // play and not one left from the old.
    effect->Stop();
    effect->Clear();
    effect->Play();
    Step(0.15f, 3);
    EXPECT_NE(Particles()[0].position, first[0].position);
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDownAndDragHoldsBackTheirLaunch) {
    effect->startSpeed = 0.0f;
    effect->gravity = 10.0f;
    effect->Play();
    Step(0.3f);  // born at 0.1, 0.2, 0.3 s
    // The oldest is 0.2 s old and has no launch speed, so it has only fallen: 0.5 * 10 * 0.04 =
    // 0.2 down.
    EXPECT_NEAR(Particles()[0].position.y, -0.5f * 10.0f * 0.2f * 0.2f, 1e-4f);

    effect->Stop();
    effect->Clear();
    effect->gravity = 0.0f;
    effect->coneAngle = 0.0f;
    effect->startSpeed = 4.0f;
    effect->Play();
    Step(0.15f, 3);
    const float free = Particles()[0].position.y;
    // No step in between: the setting acts on particles already in flight, as a position is worked
    // out from the age when it is asked for.
    effect->drag = 3.0f;
    const float dragged = Particles()[0].position.y;
    // Speed that decays as exp(-3t) covers (1 - exp(-3t)) / 3 of its launch value, against t
    // without drag. At an age of 0.35 s the ratio is about 0.62.
    EXPECT_NEAR(dragged / free, (1.0f - std::exp(-3.0f * 0.35f)) / 3.0f / 0.35f, 1e-3f);
}

TEST_F(ParticleEffectTest, NoParticleOutlivesItsLifetime) {
    effect->looping = false;
    effect->duration = 0.2f;
    effect->rateOverTime = 100.0f;
    effect->startSize = 1.0f;
    effect->endSize = 0.0f;
    effect->Play();
    // 50 frames of 1/60 s make about 0.83 s, past the 0.7 s when the last particle dies. The
    // frames do not line up with births every 0.01 s, so ages close to the end of a lifetime get
    // tested.
    for (int frame = 0; frame < 50; ++frame) {
        Step(1.0f / 60.0f);
        // Size falls from 1 to 0 over the lifetime: a particle listed at or past its end would have none.
        for (const Particle& p : Particles()) EXPECT_GT(p.size, 0.0f) << "frame " << frame;
    }
    EXPECT_TRUE(Particles().empty());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, AFullBufferTakesTheFirstParticlesAndLeavesOutTheRest) {
    effect->Play();
    Step(0.25f, 2);
    std::array<Particle, 3> few;
    // Five are alive but only three fit; the return value is the number written, not the number
    // alive.
    EXPECT_EQ(effect->GetParticles(few), 3u);
    EXPECT_EQ(few[2].position, Particles()[2].position);
    // A buffer without room is allowed and gets nothing.
    EXPECT_EQ(effect->GetParticles({}), 0u);
}

}  // namespace
