// The world's voices mixed by OpenAL Soft's loopback device, offline, and the samples it renders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// Sound devices opened by the tests are OpenAL's null backend, which mixes in real time into nothing: no test
// plays on the machine's sound card. Set before any test runs, and before OpenAL reads its settings.
const bool kNullSoundDevice = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// 44100 / 60 is a whole number, so game frames and rendered samples never drift apart: frame 6
// begins exactly at sample 4410.
constexpr int kRate = 44100;
constexpr int kFrameSamples = 735;  // one frame at 60 per second
constexpr float kFrame = 1.0f / 60.0f;
// The values are offsets into an interleaved pair: frame 3 on the right is sample 2 x 3 + 1 = 7.
enum Channel { Left = 0, Right = 1 };

// Rendered stereo, left and right interleaved.
struct Mix {
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / 2; }
    float At(std::size_t frame, Channel c) const { return samples[2 * frame + c]; }
    // The amplitude of a sine of `frequency` between two seconds (whole periods of it).
    float Tone(float frequency, float from, float to, Channel c = Left) const {
        const auto begin = static_cast<std::size_t>(from * kRate), end = static_cast<std::size_t>(to * kRate);
        // Correlating with both a sine and a cosine makes the result independent of the tone's
        // phase. Over whole periods other tones cancel out, which lets a test pick one voice from
        // a mix: in 0.1 s, 300, 500 and 700 Hz make 30, 50 and 70 periods.
        double sine = 0.0, cosine = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate;
            sine += At(i, c) * std::sin(phase);
            cosine += At(i, c) * std::cos(phase);
        }
        // A sine of amplitude A sums to A x N / 2 against its own phase, so 2 / N brings back A.
        return static_cast<float>(2.0 * std::hypot(sine, cosine) / static_cast<double>(end - begin));
    }
    // The level of whatever sounds in the window, at any frequency; a sine of amplitude A gives A
    // divided by the square root of 2.
    float Rms(float from, float to, Channel c) const {
        const auto begin = static_cast<std::size_t>(from * kRate), end = static_cast<std::size_t>(to * kRate);
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(At(i, c)) * At(i, c);
        return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
    }
    // The last frame either channel of which is above the noise floor; -1 for none.
    long LastSounding() const {
        // Testing before the decrement lets the unsigned index run down to 0 without wrapping, and
        // an empty mix falls through to -1.
        for (std::size_t i = Frames(); i-- > 0;)
            if (std::abs(At(i, Left)) > 1e-3f || std::abs(At(i, Right)) > 1e-3f) return static_cast<long>(i);
        return -1;
    }
};

class OpenAlOutput : public ::testing::Test {
protected:
    OpenAlOutput() {
        world.Clock().SetFixedDeltaTime(3600.0f);
        Open({});
    }
    // Runs before the members are destroyed, so the audio system lets go of the output while it
    // still exists. The world is torn down after that with no output attached.
    ~OpenAlOutput() override { AudioSystem::Get().SetOutput(nullptr); }

    void Open(const OpenAlAudioOutput::Settings& settings) {
        // The assignment below destroys the previous output, so it has to be detached first; tests
        // call this again to change the settings.
        AudioSystem::Get().SetOutput(nullptr);
        std::string error;
        output = OpenAlAudioOutput::OpenLoopback(kRate, settings, error);
        ASSERT_NE(output, nullptr) << error;
        AudioSystem::Get().SetOutput(output.get());
        // Gives the new output the listener's place before anything is rendered.
        output->Update(world, &listener);
    }
    // A mono clip of `wave` (-1 .. 1 by the second) at its own rate.
    template <typename Wave>
    AudioClip& Clip(Wave&& wave, float seconds, int rate = kRate) {
        AudioSamples samples;
        samples.sampleRate = rate;
        samples.channels = 1;
        // Rounded, because a length such as 0.05 s is not exact in a float and cutting it off
        // could lose a frame of the 2205.
        const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
        for (std::size_t i = 0; i < frames; ++i)
            samples.samples.push_back(static_cast<int16_t>(std::lround(32767.0 * wave(static_cast<double>(i) / rate))));
        auto clip = std::make_unique<AudioClip>();
        clip->SetName("Tone" + std::to_string(clips.size()));
        clip->SetData(std::move(samples));
        clips.push_back(std::move(clip));
        return *clips.back();
    }
    // A sine of whole periods where the length allows.
    AudioClip& Tone(float frequency, float seconds, float amplitude = 0.25f, int rate = kRate) {
        // A quarter of full scale leaves room for several voices to sum without clipping.
        return Clip([=](double t) { return amplitude * Sine(frequency, t); }, seconds, rate);
    }
    static double Sine(float frequency, double t) { return std::sin(2.0 * std::numbers::pi * frequency * t); }
    AudioSource& Source(Vector3 at, AudioClip* clip = nullptr) {
        SceneObject& o = SceneObject::Create("Speaker");
        o.GetTransform().SetPosition(at);
        auto& source = o.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = clip;
        return source;
    }
    // Frames of the game as the window plays them: the mix of the time gone by, then the world's step, then
    // the output's update. `between` runs before each frame.
    template <typename Between>
    Mix Play(float seconds, Between&& between) {
        Mix mix;
        std::vector<float> chunk(2 * kFrameSamples);
        // Rounded for the same reason as a clip's length: 0.2 s must come out as 12 frames, which
        // is 8820 rendered frames.
        for (int frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
            between(frame);
            // Rendering comes before the step and the update. A volume or position changed in
            // `between` is therefore heard one frame later, while a stop, which the output is told
            // of directly, already counts for this frame.
            output->Render(chunk);
            mix.samples.insert(mix.samples.end(), chunk.begin(), chunk.end());
            world.Step(kFrame);
            output->Update(world, &listener);
        }
        return mix;
    }
    Mix Play(float seconds) {
        return Play(seconds, [](int) {});
    }

    CapturingSink log;
    std::vector<std::unique_ptr<AudioClip>> clips;  // these outlive the world: its teardown still stops voices
    // Declared before the world, so it is still there while the world is destroyed.
    std::unique_ptr<OpenAlAudioOutput> output;
    World world;
    // Needs the world above it to exist, and the constructor already uses it, so it can't move up.
    Transform& listener = SceneObject::Create("Camera").GetTransform();
};

// The clip lasts 0.1 s at either rate, which is 4410 frames of the mix. At 22050 Hz it has only
// 2205 frames of its own and must be resampled; played as they are, they would end at half the
// time and an octave too high.
TEST_F(OpenAlOutput, AOneShotSoundsForItsClipsLengthAndThenNothing) {
    for (const int rate : {44100, 22050}) {
        AudioSource& source = Source({0, 0, 1});
        source.PlayOneShot(&Tone(440, 0.1f, 0.25f, rate));
        const Mix mix = Play(0.3f);
        EXPECT_FALSE(source.IsPlaying());
        // The few frames of leeway cover the resampler's edge and the sine's last samples, which
        // fall under the noise floor near zero.
        EXPECT_NEAR(mix.LastSounding(), 4410, 8) << rate << " Hz";
        EXPECT_GT(mix.Tone(440, 0.0f, 0.1f), 0.1f) << rate << " Hz";
        EXPECT_EQ(output->VoicesHeard(), 0);
    }
}

TEST_F(OpenAlOutput, ALoopWrapsWithoutAGapOrAClickUntilItsLoopFlagIsCleared) {
    // 22 periods of 440 Hz in 2205 frames: a clip that wraps onto itself.
    AudioSource& source = Source({0, 0, 1}, &Tone(440, 0.05f));
    source.loop = true;
    source.Play();
    const Mix mix = Play(0.5f);
    ASSERT_TRUE(source.IsPlaying());
    const float whole = mix.Rms(0.01f, 0.5f, Left);
    // Guards the relative checks below, which would hold for silence as well.
    ASSERT_GT(whole, 0.05f);
    // Each window of 10 ms holds four and a half periods, so its level is the whole's unless a wrap drops out.
    for (float at = 0.01f; at + 0.01f <= 0.5f; at += 0.01f)
        EXPECT_NEAR(mix.Rms(at, at + 0.01f, Left), whole, 0.05f * whole) << "at " << at << " s";
    // No step between two samples is steeper than the sine's own.
    const float steepest = whole * std::numbers::sqrt2_v<float> * 2.0f * std::numbers::pi_v<float> * 440.0f / kRate;
    float step = 0.0f;
    for (std::size_t i = 1; i < mix.Frames(); ++i)
        step = std::max(step, std::abs(mix.At(i, Left) - mix.At(i - 1, Left)));
    // For 440 Hz the steepest step is about 0.063 of the amplitude, so a jump at the wrap would
    // stand out far above it. The 5 percent are for rounding and resampling.
    EXPECT_LT(step, 1.05f * steepest);

    source.loop = false;  // read each frame: the play running now is the last
    const Mix end = Play(0.2f);
    // The mix so far is 22050 frames, ten whole passes of 2205, so the pass beginning here is the
    // last. The extra game frame is for the flag being read only in the update after the first
    // render.
    EXPECT_LT(end.LastSounding(), 2205 + kFrameSamples);
    EXPECT_FALSE(source.IsPlaying());
}

// Volume and scale multiply, so 0.5 x 0.5 gives a quarter. The volume is held to 0 .. 1: 2 sounds
// like 1, and -1 is silent.
TEST_F(OpenAlOutput, VolumeAndTheOneShotScaleScaleTheAmplitude) {
    AudioClip& tone = Tone(500, 1.0f);
    auto level = [&](float volume, float scale) {
        AudioSource& source = Source({0, 0, 1});
        source.volume = volume;
        source.PlayOneShot(&tone, scale);
        // Measured over the second half, clear of the start. The tone lasts 1 s and can't run out
        // in the window.
        const float amplitude = Play(0.2f).Tone(500, 0.1f, 0.2f);
        source.Stop();
        return amplitude;
    };
    // The other levels are divided by this one, which takes out the gain that comes from the
    // source's place.
    const float full = level(1, 1);
    ASSERT_GT(full, 0.05f);
    struct Case {
        float volume, scale, expected;
    };
    for (const Case c : {Case{0.5f, 1, 0.5f},
                         {0.25f, 1, 0.25f},
                         {1, 0.5f, 0.5f},
                         {0.5f, 0.5f, 0.25f},
                         {2, 1, 1},
                         {-1, 1, 0},
                         {0, 1, 0}})
        EXPECT_NEAR(level(c.volume, c.scale) / full, c.expected, 0.01f) << c.volume << " x " << c.scale;
}

// Two tones tell the groups apart in one mix, 500 Hz for effects and 1500 Hz for music. The
// effects source sets no group and so relies on Effects being the default.
TEST_F(OpenAlOutput, TheMasterAndGroupVolumesScaleEachVoiceFromTheNextFrameOn) {
    AudioClip& low = Tone(500, 1.0f);
    AudioClip& high = Tone(1500, 1.0f);
    AudioSource& effects = Source({0, 0, 1});
    AudioSource& music = Source({0, 0, 1});
    music.group = AudioGroup::Music;
    auto levels = [&](float master, float musicVolume, float effectsVolume) {
        AudioSystem& audio = AudioSystem::Get();
        // Each call starts at full volume, so that a case doesn't begin with the one before it and
        // the change really happens in mid-play.
        audio.SetMasterVolume(1.0f);
        audio.SetGroupVolume(AudioGroup::Music, 1.0f);
        audio.SetGroupVolume(AudioGroup::Effects, 1.0f);
        effects.PlayOneShot(&low);
        music.PlayOneShot(&high);
        // Changed while the voices play, as the settings window does.
        const Mix mix = Play(0.3f, [&](int frame) {
            // Frame 3 is at 0.05 s, well ahead of the window from 0.2 s that is measured.
            if (frame != 3) return;
            audio.SetMasterVolume(master);
            audio.SetGroupVolume(AudioGroup::Music, musicVolume);
            audio.SetGroupVolume(AudioGroup::Effects, effectsVolume);
        });
        effects.Stop();
        music.Stop();
        return std::pair{mix.Tone(500, 0.2f, 0.3f), mix.Tone(1500, 0.2f, 0.3f)};
    };
    const auto [fullEffects, fullMusic] = levels(1, 1, 1);
    ASSERT_GT(fullEffects, 0.05f);
    ASSERT_GT(fullMusic, 0.05f);
    struct Case {
        float master, music, effects;
    };
    for (const Case c : {Case{0.5f, 1, 1}, {1, 0.25f, 1}, {1, 1, 0.25f}, {0.5f, 0.5f, 0.8f}, {0, 1, 1}, {1, 0, 1}}) {
        const auto [e, m] = levels(c.master, c.music, c.effects);
        // The master scales both groups and a group only its own: with 0.5, 0.5 and 0.8, effects
        // come to 0.5 x 0.8 = 0.4 and music to 0.5 x 0.5 = 0.25.
        EXPECT_NEAR(e / fullEffects, c.master * c.effects, 0.01f) << c.master << " " << c.music << " " << c.effects;
        EXPECT_NEAR(m / fullMusic, c.master * c.music, 0.01f) << c.master << " " << c.music << " " << c.effects;
    }
}

TEST_F(OpenAlOutput, ASoundToOneSideOfTheListenerIsLouderInThatChannel) {
    AudioClip& tone = Tone(500, 1.0f);
    struct Case {
        const char* what;
        Vector3 listenerAt;
        float listenerYaw;
        Vector3 sourceAt;
        float spatialBlend;
        int louder;  // -1 left, 1 right, 0 neither
    };
    // At yaw 0 the listener looks along +z with +x to the right. Turned by 180, +x is on the left;
    // turned by -90 it looks along -x, so +z is on the right. The last case has a blend of 0,
    // which takes the direction away however far to the left the source is.
    const Case cases[] = {
        {"left", {0, 0, 0}, 0, {-5, 0, 0}, 1, -1},
        {"right", {0, 0, 0}, 0, {5, 0, 0}, 1, 1},
        {"ahead", {0, 0, 0}, 0, {0, 0, 5}, 1, 0},
        {"left, ahead", {0, 0, 0}, 0, {-3, 0, 4}, 1, -1},
        {"left of a listener elsewhere", {10, 0, 10}, 0, {5, 0, 10}, 1, -1},
        {"left of a listener turned round", {0, 0, 0}, 180, {5, 0, 0}, 1, -1},
        {"right of a listener turned left", {0, 0, 0}, -90, {0, 0, 5}, 1, 1},
        {"at the listener however placed", {0, 0, 0}, 0, {-5, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        listener.SetPositionAndRotation(c.listenerAt, Quaternion::Euler(0, c.listenerYaw, 0));
        // Hands over the new pose before the voice starts, so its first frame isn't mixed for the
        // listener of the last case.
        output->Update(world, &listener);
        AudioSource& source = Source(c.sourceAt);
        source.spatialBlend = c.spatialBlend;
        source.PlayOneShot(&tone);
        const Mix mix = Play(0.2f);
        const float left = mix.Tone(500, 0.1f, 0.2f, Left), right = mix.Tone(500, 0.1f, 0.2f, Right);
        // Also keeps the ratios below from dividing by zero when nothing is heard.
        ASSERT_GT(left + right, 0.05f) << c.what;
        if (c.louder == 0)
            EXPECT_NEAR(left / right, 1.0f, 0.02f) << c.what;
        else
            EXPECT_GT(c.louder < 0 ? left / right : right / left, 2.0f) << c.what << ": " << left << " " << right;
        source.Stop();
    }
}

TEST_F(OpenAlOutput, ASoundFadesWithDistancePastTheReferenceDistance) {
    Open({.voiceLimit = 4, .referenceDistance = 10.0f, .maxDistance = 40.0f});
    AudioClip& tone = Tone(500, 1.0f);
    auto level = [&](float distance) {
        AudioSource& source = Source({0, 0, distance});
        source.PlayOneShot(&tone);
        const float amplitude = Play(0.2f).Tone(500, 0.1f, 0.2f);
        source.Stop();
        return amplitude;
    };
    // Well inside the reference distance, so this is the level without any fading.
    const float near = level(1);
    ASSERT_GT(near, 0.05f);
    for (const auto& [distance, expected] : {std::pair{5.0f, 1.0f}, {20.0f, 0.5f}, {40.0f, 0.25f}, {400.0f, 0.25f}})
        EXPECT_NEAR(level(distance) / near, expected, 0.01f) << distance << " m";
}

// One voice runs through all the changes, none of which restarts it. Frame n begins at n / 60 s,
// so frame 12 is 0.2 s and frame 54 is 0.9 s. The clip holds 30 whole periods and loops without a
// break that would blur the tones.
TEST_F(OpenAlOutput, VolumePitchPositionAndTheGamesTimeScaleAreReadEachFrame) {
    AudioSource& source = Source({0, 0, 1}, &Tone(300, 0.1f));
    source.loop = true;
    source.Play();
    const Mix mix = Play(1.0f, [&](int frame) {
        if (frame == 12) source.volume = 0.5f;                           // from 0.2 s
        if (frame == 24) source.pitch = 2.0f;                            // from 0.4 s
        if (frame == 36) world.Clock().SetTimeScale(0.0f);               // from 0.6 s the game is paused
        if (frame == 48) world.Clock().SetTimeScale(1.0f);               // from 0.8 s it goes on
        if (frame == 54) source.GetTransform().SetPosition({-5, 0, 0});  // from 0.9 s
    });
    const float full = mix.Tone(300, 0.1f, 0.2f);
    ASSERT_GT(full, 0.05f);
    // Each change is heard from the frame after it, so the windows leave one frame out at their start.
    EXPECT_NEAR(mix.Tone(300, 0.3f, 0.4f) / full, 0.5f, 0.01f);
    EXPECT_NEAR(mix.Tone(600, 0.5f, 0.6f) / full, 0.5f, 0.01f);
    // A pitch of 2 moves the tone from 300 to 600 Hz, so the old one must be gone and not just
    // joined by the new.
    EXPECT_LT(mix.Tone(300, 0.5f, 0.6f) / full, 0.01f);
    // A time scale of 0 has to silence the mix; a voice that merely stopped moving on could leave
    // a steady level behind.
    EXPECT_LT(mix.Rms(0.7f, 0.8f, Left), 1e-4f);
    // The window starts at 0.82 s to skip the frame in which the voice comes back, and its 0.08 s
    // still hold 48 whole periods of 600 Hz.
    EXPECT_NEAR(mix.Tone(600, 0.82f, 0.9f) / full, 0.5f, 0.01f);
    EXPECT_GT(mix.Tone(600, 0.92f, 1.0f, Left), 2.0f * mix.Tone(600, 0.92f, 1.0f, Right));
}

// Voices rank by how loud they arrive, volume together with distance, so full volume from 60 m
// falls behind 0.5 close by. A new voice needs to be only as loud as the quietest to take its
// place: with three equals the third pushes out the first, while 0.25 against 1 and 0.5 stays
// unheard.
TEST_F(OpenAlOutput, PastTheVoiceLimitTheQuietestVoiceFallsSilentTheOldestOfEquals) {
    struct Voice {
        float volume;
        float distance;  // ahead of the listener
    };
    struct Case {
        const char* what;
        std::vector<Voice> voices;  // started in this order, each its own tone
        std::vector<bool> heard;
    };
    const Case cases[] = {
        {"a louder voice takes the quietest one's place", {{1, 0}, {0.5f, 0}, {0.8f, 0}}, {true, false, true}},
        {"a voice quieter than all is not heard", {{1, 0}, {0.5f, 0}, {0.25f, 0}}, {true, true, false}},
        {"of equals, the oldest goes", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {false, true, true}},
        {"a far voice is a quiet one", {{1, 60}, {0.5f, 0}, {0.8f, 0}}, {false, true, true}},
    };
    // One tone for each voice, so the mix shows which of them are heard.
    const float tones[] = {300, 500, 700};
    for (const Case& c : cases) {
        // A new output for each case, with room for one voice fewer than are started.
        Open({.voiceLimit = 2});
        std::vector<AudioSource*> sources;
        for (std::size_t i = 0; i < c.voices.size(); ++i) {
            AudioSource& source = Source({0, 0, c.voices[i].distance});
            source.volume = c.voices[i].volume;
            source.PlayOneShot(&Tone(tones[i], 1.0f));
            sources.push_back(&source);
        }
        // Checked before any frame has run: who is heard is settled as each voice starts.
        EXPECT_EQ(output->VoicesHeard(), 2) << c.what;
        const Mix mix = Play(0.2f);
        for (std::size_t i = 0; i < c.voices.size(); ++i)
            EXPECT_EQ(mix.Tone(tones[i], 0.1f, 0.2f) > 0.01f, c.heard[i]) << c.what << ": voice " << i;
        for (AudioSource* source : sources) source->Stop();
    }
}

// With a single source to share, each voice must get it from the one before. The second follows a
// stopped voice and the third one whose sound has run out. Both freed sources go to the newcomer
// without any comparison of loudness.
TEST_F(OpenAlOutput, AVoiceTakesTheSourceOfOneStoppedOrRunOutFirst) {
    Open({.voiceLimit = 1});
    AudioSource& first = Source({0, 0, 1});
    first.PlayOneShot(&Tone(300, 1.0f));
    first.Stop();
    AudioSource& second = Source({0, 0, 1});
    second.volume = 0.1f;
    second.PlayOneShot(&Tone(500, 0.05f));
    // Stereo for 4410 frames, 0.1 s, which is twice the length of the second clip.
    std::vector<float> ahead(2 * 4410);
    output->Render(ahead);  // its sound runs out in the mix while the game has not yet seen its time pass
    ASSERT_TRUE(second.IsPlaying());
    AudioSource& third = Source({0, 0, 1});
    // Half the volume of the second voice, so by loudness alone this one would not be heard.
    third.volume = 0.05f;
    third.PlayOneShot(&Tone(700, 1.0f));
    const Mix mix = Play(0.2f);
    EXPECT_GT(mix.Tone(700, 0.1f, 0.2f), 0.001f);
    // The first voice's 1 s clip would still be sounding here if its source had not been cleared.
    EXPECT_LT(mix.Tone(300, 0.1f, 0.2f), 1e-4f);
}

// The stop comes before frame 6 is rendered, so the last sound is the final sample of frame 5: 6 x
// 735 - 1 = 4409. There is no fade and no wait for the next update.
TEST_F(OpenAlOutput, AStoppedSourceFallsSilentAtOnce) {
    AudioSource& source = Source({0, 0, 1}, &Tone(300, 1.0f));
    source.Play();
    const Mix mix = Play(0.2f, [&](int frame) {
        if (frame == 6) source.Stop();
    });
    EXPECT_EQ(mix.LastSounding(), 6 * kFrameSamples - 1);
}

// Five plays on five sources use two clips, and the count follows the clips. The last two plays
// are never rendered, so an upload is made when a voice starts and not when it is mixed.
TEST_F(OpenAlOutput, EachClipUploadsOnceHoweverOftenItPlays) {
    AudioClip& shot = Tone(300, 0.05f);
    AudioClip& hit = Tone(500, 0.05f);
    for (int i = 0; i < 3; ++i) {
        Source({0, 0, 1}).PlayOneShot(&shot);
        Play(0.1f);
    }
    Source({0, 0, 1}).PlayOneShot(&hit);
    Source({0, 0, 1}).PlayOneShot(&shot);
    EXPECT_EQ(output->UploadedClips(), 2u);
}

// The voice moves on in game time with no output attached, and the one set later has to start it
// at 0.1 s. The clip changes from 300 to 500 Hz right there, so hearing any 300 Hz would mean it
// began too early.
TEST_F(OpenAlOutput, AVoiceTakenOverFromAnotherOutputGoesOnFromWhereItIs) {
    AudioSystem::Get().SetOutput(nullptr);
    AudioSource& source = Source({0, 0, 1});
    source.PlayOneShot(&Clip([](double t) { return 0.25 * Sine(t < 0.1 ? 300.0f : 500.0f, t); }, 0.2f));
    world.Step(0.1f);
    AudioSystem::Get().SetOutput(output.get());
    const Mix mix = Play(0.3f);
    EXPECT_GT(mix.Tone(500, 0.0f, 0.1f), 0.05f);
    EXPECT_LT(mix.Tone(300, 0.0f, 0.1f), 0.01f);
    // Of the 0.2 s clip 0.1 s is left, or 4410 frames.
    EXPECT_NEAR(mix.LastSounding(), 4410, 8);
}

TEST_F(OpenAlOutput, TheMixRecordsToAWavFileThatAppearsWhenTheRecordingStops) {
    const std::string path = ::testing::TempDir() + "rankfire-recording.wav";
    // A file left by an earlier run would upset the check that none exists while recording.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(output->StartRecording(path, error)) << error;
    // Placed to the left so that the channels differ, and swapped channels in the file would be
    // noticed.
    Source({-5, 0, 1}).PlayOneShot(&Tone(440, 0.5f, 0.5f));
    const Mix mix = Play(0.2f);
    // Moves the mix on by 0.1 s without handing out samples. The recording must hold these 4410
    // frames too, behind those that Play rendered.
    output->Advance(0.1);
    EXPECT_FALSE(std::filesystem::exists(path));  // not before it is whole
    ASSERT_TRUE(output->StopRecording(error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    AudioSamples recorded;
    ASSERT_TRUE(ReadWavFile(path, recorded, error)) << error;
    EXPECT_EQ(recorded.sampleRate, kRate);
    EXPECT_EQ(recorded.channels, 2);
    ASSERT_EQ(recorded.Frames(), mix.Frames() + 4410);
    // The file is 16-bit, so the floats are scaled by 32767 and rounded the same way before
    // comparing. Only the rendered part can be compared.
    for (std::size_t i = 0; i < mix.samples.size(); ++i)
        ASSERT_EQ(recorded.samples[i], std::lround(mix.samples[i] * 32767.0f)) << "sample " << i;
    std::filesystem::remove(path);

    // The sound goes to a ".part" file until the recording stops, which is why the error names
    // that path and comes at the start.
    EXPECT_FALSE(output->StartRecording("/nonexistent/rankfire.wav", error));
    EXPECT_EQ(error, "cannot create the file /nonexistent/rankfire.wav.part: No such file or directory");
}

TEST(OpenAlDevice, ADeviceOutputHearsTheVoices) {
    // The setenv above keeps a value that is already set, so the value itself is looked at again
    // here. The flag is tested first: had setenv failed, the pointer could be null, and a string
    // can't be made from that.
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); !kNullSoundDevice || std::string(drivers) != "null")
        GTEST_SKIP() << "ALSOFT_DRIVERS is set to another backend than null, and no sound card is to play";
    CapturingSink log;
    std::unique_ptr<OpenAlAudioOutput> output = OpenAlAudioOutput::OpenDevice({.voiceLimit = 4});
    ASSERT_NE(output, nullptr) << ::testing::PrintToString(log.Messages(LogLevel::Warning));
    EXPECT_GT(output->SampleRate(), 0);
    std::vector<float> ignored(2);
    output->Render(ignored);  // not a loopback: nothing to render
    std::string error;
    EXPECT_FALSE(output->StartRecording(::testing::TempDir() + "rankfire-device.wav", error));
    // Recording is refused before any file is made, as only a loopback output has a mix to write.
    EXPECT_EQ(error, "only the loopback output records");
    AudioClip clip;
    // One second of a constant level, so the step of 0.1 s below leaves it playing.
    clip.SetData({22050, 1, std::vector<int16_t>(22050, 1000)});
    {
        // The inner scope destroys the world before the clip and the output it uses.
        World world;
        AudioSystem::Get().SetOutput(output.get());
        auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.PlayOneShot(&clip);
        // The voice counts as soon as it starts and drops out as soon as it stops, without an
        // update in between.
        EXPECT_EQ(output->VoicesHeard(), 1);
        world.Step(0.1f);
        output->Update(world, &SceneObject::Create("Camera").GetTransform());
        EXPECT_EQ(output->VoicesHeard(), 1);
        source.Stop();
        EXPECT_EQ(output->VoicesHeard(), 0);
        // The audio system outlives this test, so it must not keep a pointer to the local output.
        AudioSystem::Get().SetOutput(nullptr);
    }
    // A device that opens and plays normally logs nothing at any level.
    EXPECT_TRUE(log.Lines().empty());
}

// A failed open is not an error for the game: the caller gets null and goes on without an output.
// The warning names the device that was asked for, and counting the lines of every level makes
// sure that nothing else is logged.
TEST(OpenAlDevice, WithoutASoundDeviceTheGamePlaysOnSilentAfterOneWarning) {
    CapturingSink log;
    EXPECT_EQ(OpenAlAudioOutput::OpenDevice({}, "Rankfire: no such device"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"sound is off: no sound device could be opened (\"Rankfire: no such device\"); "
                                       "the game plays on silent"});
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
