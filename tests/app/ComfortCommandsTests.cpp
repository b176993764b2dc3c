// The command line's comfort tools: printing the stored settings and recording the game's sound to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

#include "app/AudioRecordingRunner.h"
#include "app/MixRecording.h"
#include "app/PlatformServices.h"
#include "app/SettingsCommand.h"
#include "app/ShippedGameTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/audio/WavReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/persistence/ComfortSettings.h"

namespace {

// What PrintSettings writes, as text.
std::string Printed(const app::Options& options) {
    // open_memstream allocates the buffer itself and settles pointer and size only on a flush or
    // close. The stream is therefore closed before the text is copied, and the buffer is then
    // released with free.
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    EXPECT_EQ(app::PrintSettings(options, out), 0);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

using ComfortCommandsTest = apptest::ShippedGameTest;

// Prints once on a fresh save folder to pin the defaults, then stores some changes and prints
// again.
TEST_F(ComfortCommandsTest, SettingsPrintsEachStoredSettingOnALine) {
    EXPECT_EQ(Printed(options),
              "MasterVolume 1.00\nMusicVolume 1.00\nEffectsVolume 1.00\nCameraShake on\nVibration on\n"
              "FrameRateCap none\nLeftHandedJoystick off\n");
    {
        // The services last only for this block, so the second print has to find the values in
        // what was stored.
        const app::PlatformServices services(options.saveDir);
        game::ComfortSettings chosen;
        chosen.masterVolume = 0.25f;
        chosen.vibration = false;
        chosen.frameRateCap = 60;
        chosen.leftHandedJoystick = true;
        chosen.Store();
    }
    // The settings left alone, such as MusicVolume, still print their defaults beside the changed
    // ones.
    EXPECT_EQ(Printed(options),
              "MasterVolume 0.25\nMusicVolume 1.00\nEffectsVolume 1.00\nCameraShake on\nVibration off\n"
              "FrameRateCap 60\nLeftHandedJoystick on\n");
}

TEST_F(ComfortCommandsTest, AnAutoplayedFightIsRecordedAsLongAsAsked) {
    options.autoplay = true;
    options.recordAudio = saves.Path() + "/fight.wav";
    options.seconds = 1.5;
    ASSERT_EQ(app::RunAudioRecording(options), 0);
    engine::AudioSamples recorded;
    std::string error;
    ASSERT_TRUE(engine::ReadWavFile(options.recordAudio, recorded, error)) << error;
    EXPECT_EQ(recorded.channels, 2);
    EXPECT_EQ(recorded.sampleRate, 44100);
    // 1.5 seconds at 44100 frames a second. A frame holds one sample per channel, so stereo does
    // not double the figure.
    EXPECT_EQ(recorded.Frames(), 66150u);
}

// A world with one speaker at the listener playing a tone of known amplitude.
class MixRecordingTest : public ::testing::Test {
protected:
    // The clip is one second of a 440 Hz sine at half of full scale, longer than the half second
    // the test records, so it does not run out. With playOnAwake off the tone starts only when
    // Record asks for it, and a spatialBlend of 0 keeps position out of the level.
    MixRecordingTest() {
        engine::AudioSamples tone;
        tone.sampleRate = 44100;
        tone.channels = 1;
        for (int i = 0; i < 44100; ++i)
            tone.samples.push_back(static_cast<int16_t>(
                std::lround(0.5 * 32767.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0))));
        clip.SetData(std::move(tone));
        speaker = &engine::SceneObject::Create("Speaker").AddComponent<engine::AudioSource>();
        speaker->playOnAwake = false;
        speaker->spatialBlend = 0.0f;
        speaker->clip = &clip;
    }
    // Records `seconds` of the world and reads the file back.
    engine::AudioSamples Record(float seconds) {
        {
            // The recording exists before the speaker starts, so the tone is in it from the first
            // frame. The inner block ends its life before the file is read back.
            app::MixRecording recording(path);
            speaker->Play();
            // Half a second is 30 frames of 735 samples each, which makes the 22050 the test
            // expects.
            for (int frame = 0; frame < std::lround(seconds * 60.0f); ++frame) {
                recording.BeforeStep(1.0f / 60.0f);
                world.Step(1.0f / 60.0f);
                recording.AfterStep(world);
            }
            std::string error;
            EXPECT_TRUE(recording.Finish(error)) << error;
        }
        engine::AudioSamples recorded;
        std::string error;
        EXPECT_TRUE(engine::ReadWavFile(path, recorded, error)) << error;
        return recorded;
    }
    // Widened to int before the absolute value, as 32768 does not fit in 16 bits; a sample of
    // -32768 gives a peak just above 1.
    static float Peak(const engine::AudioSamples& s) {
        int peak = 0;
        for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return static_cast<float>(peak) / 32767.0f;
    }

    // Members are destroyed in reverse order, so the clip outlives the world whose speaker points
    // at it. The path is built from the folder and has to follow it.
    contenttest::TempDir dir;
    const std::string path = dir.Path() + "/mix.wav";
    engine::AudioClip clip;
    engine::World world;
    engine::AudioSource* speaker = nullptr;
};

// Compares two recordings with each other, because the output's own gain is not fixed here. The
// floor of 0.2 makes sure the ratio is not taken between two near-silent files.
TEST_F(MixRecordingTest, TheFileHoldsTheMixAtThePlayersVolume) {
    const engine::AudioSamples full = Record(0.5f);
    EXPECT_EQ(full.Frames(), 22050u);
    const float peak = Peak(full);
    EXPECT_GT(peak, 0.2f);
    engine::AudioSystem::Get().SetMasterVolume(0.5f);
    EXPECT_NEAR(Peak(Record(0.5f)) / peak, 0.5f, 0.02f);
    EXPECT_EQ(dynamic_cast<engine::OpenAlAudioOutput*>(&engine::AudioSystem::Get().Output()), nullptr)
        << "the world's audio is not left on the recording's output once it is gone";
}

// The constructor itself must throw, with the path in its message. FAIL leaves the test at once,
// so a recording that opens after all never reaches the checks below.
TEST_F(MixRecordingTest, AFileThatCannotBeMadeIsNamedAndNothingIsLeft) {
    const std::string nowhere = dir.Path() + "/missing/mix.wav";
    try {
        app::MixRecording recording(nowhere);
        FAIL() << "recorded into a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(nowhere), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
