/*
 * Checks that the OpenAL output, driven through a loopback device while recording to a file,
 * allocates nothing once warmed up. Each frame advances the output, fires one gun, steps the world
 * and then updates the output from the moved camera; the first 30 frames go uncounted and the next
 * 120 are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Makes a mono clip of constant samples, 2205 of them for 0.1 seconds. The vector owns the clip
// through a pointer, so the returned reference stays valid when later clips make the vector grow.
AudioClip& Clip(std::vector<std::unique_ptr<AudioClip>>& clips, float seconds) {
    AudioSamples samples;
    samples.sampleRate = 22050;
    samples.channels = 1;
    samples.samples.assign(static_cast<std::size_t>(seconds * 22050), 1000);
    clips.push_back(std::make_unique<AudioClip>());
    clips.back()->SetData(std::move(samples));
    return *clips.back();
}

// A fight's sounds through OpenAL, mixed and recorded frame after frame: shots start and end, a loop and the
// music go on, the listener moves. Once every clip is uploaded, nothing is allocated.
TEST(AudioOutputAllocation, FramesOfStartingMovingAndMixedVoicesAllocateNothing) {
    CapturingSink log;
    std::vector<std::unique_ptr<AudioClip>> clips;
    AudioClip& shot = Clip(clips, 0.1f);
    AudioClip& music = Clip(clips, 2.0f);
    std::string error;
    std::unique_ptr<OpenAlAudioOutput> output = OpenAlAudioOutput::OpenLoopback(44100, {.voiceLimit = 8}, error);
    ASSERT_NE(output, nullptr) << error;
    const std::string path = ::testing::TempDir() + "rankfire-allocation.wav";
    ASSERT_TRUE(output->StartRecording(path, error)) << error;
    {
        World world;
        AudioSystem::Get().SetOutput(output.get());
        Transform& camera = SceneObject::Create("Camera").GetTransform();
        std::vector<AudioSource*> guns;
        for (int i = 0; i < 12; ++i) {
            auto& gun = SceneObject::Create("Gun").AddComponent<AudioSource>();
            gun.playOnAwake = false;
            guns.push_back(&gun);
        }
        auto& radio = SceneObject::Create("Radio").AddComponent<AudioSource>();
        radio.clip = &music;
        radio.loop = true;
        radio.spatialBlend = 0.0f;
        radio.Play();
        // Gun n % 12 fires, so each gun waits 12 frames (0.2 seconds) between its 0.1 second
        // shots, and shots of neighbouring guns overlap. Frame 30 fires gun 6 from (2, 0, 0).
        auto frame = [&](int n) {
            output->Advance(1.0 / 60.0);
            guns[static_cast<std::size_t>(n) % guns.size()]->PlayOneShot(&shot);
            guns[static_cast<std::size_t>(n) % guns.size()]->GetTransform().SetPosition(
                {static_cast<float>(n % 7), 0.0f, static_cast<float>(n % 5)});
            world.Step(1.0f / 60.0f);
            camera.SetPosition({0.0f, 10.0f, static_cast<float>(n % 3)});
            output->Update(world, &camera);
        };
        for (int n = 0; n < 30; ++n) frame(n);
        support::AllocationScope scope;
        // These 120 frames take the output from 0.5 to 2.5 seconds, so the 2 second music also
        // passes its loop point while allocations are counted.
        for (int n = 30; n < 150; ++n) frame(n);
        EXPECT_EQ(scope.Count(), 0u);
        // The audio system is reached globally and holds a plain pointer, so it is cleared before
        // the output is destroyed.
        AudioSystem::Get().SetOutput(nullptr);
    }
    ASSERT_TRUE(output->StopRecording(error)) << error;
    std::filesystem::remove(path);
}

}  // namespace
