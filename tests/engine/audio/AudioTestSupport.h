/*
 * Builds small WAV files in memory and drives audio sources through a world with a recorder as the
 * output. For the bytes, the chunk helpers nest: sample and format bodies are wrapped as chunks,
 * and those are joined under one RIFF header. For playback, a test makes a clip and a source from
 * the fixture, plays it and steps the world; the audio system then calls the recorder, whose lines
 * the test takes and compares. Taking empties the list, so each check covers what happened since
 * the one before.
 */
#pragma once
// WAV bytes made by hand, an output that writes down what it is told, and a world whose audio goes to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace audiotest {

// WAV numbers are little-endian whatever the machine is: 0x1234 goes out as 0x34, then 0x12.
inline void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
inline void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The tag must be four characters. The size leaves out the pad byte that keeps chunks on even
// offsets: a body of 3 bytes writes size 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
inline std::string Chunk(const std::string& tag, const std::string& body) {
    std::string out = tag;
    Put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 == 1) out += '\0';
    return out;
}
// A negative block align asks for the matching one, 2 x 16 / 8 = 4 for 16-bit stereo. Zero or more
// is written as given and goes into the byte rate too, so a header can be made inconsistent on
// purpose.
inline std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
    std::string body;
    Put16(body, format);
    Put16(body, channels);
    Put32(body, rate);
    const uint16_t align =
        blockAlign >= 0 ? static_cast<uint16_t>(blockAlign) : static_cast<uint16_t>(channels * bits / 8);
    Put32(body, rate * align);
    Put16(body, align);
    Put16(body, bits);
    return Chunk("fmt ", body);
}
inline std::string Riff(std::initializer_list<std::string> chunks) {
    std::string body = "WAVE";
    for (const std::string& c : chunks) body += c;
    std::string out = "RIFF";
    // The size counts "WAVE" and the chunks but not the eight bytes of "RIFF" and the size itself.
    Put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}
inline std::string Samples16(std::initializer_list<int16_t> values) {
    std::string out;
    for (int16_t v : values) Put16(out, static_cast<uint16_t>(v));
    return out;
}
// Mono 16-bit silence of the given length.
inline std::string SilentWav(uint32_t rate, uint32_t frames) {
    return Riff({Fmt(1, 1, rate, 16), Chunk("data", std::string(frames * 2, '\0'))});
}

// Every start and stop, in order, as "start Clip", "stop Clip (ended)" and so on.
class RecordingOutput final : public engine::AudioOutput {
public:
    void OnVoiceStarted(const engine::AudioVoice& voice) override {
        calls.push_back("start " + Name(voice) + (voice.oneShot ? " (one-shot)" : ""));
        // Runs after the line is written, so whatever the callback sets off is recorded behind it.
        if (onStarted) onStarted(voice);
    }
    void OnVoiceStopped(const engine::AudioVoice& voice, engine::AudioStopReason reason) override {
        // Indexed by the value of the stop reason, so the words must keep the order of that enum.
        static const char* const kReasons[] = {"ended", "stopped", "restarted", "source disabled", "output changed"};
        calls.push_back("stop " + Name(voice) + " (" + kReasons[static_cast<int>(reason)] + ")");
        if (onStopped) onStopped(voice);
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::function<void(const engine::AudioVoice&)> onStarted;
    std::function<void(const engine::AudioVoice&)> onStopped;

private:
    static std::string Name(const engine::AudioVoice& voice) {
        return voice.clip ? voice.clip->GetName() : std::string("<gone>");
    }
};

class AudioTest : public ::testing::Test {
protected:
    // A fixed step of an hour is far longer than the times the tests step through. The members
    // exist by the time this body runs, so the output is ready to be handed over.
    AudioTest() {
        world.Clock().SetFixedDeltaTime(3600.0f);
        engine::AudioSystem::Get().SetOutput(&output);
    }
    // A clip without data of the given length.
    engine::AudioClip& Clip(const std::string& name, float seconds) {
        auto clip = std::make_unique<engine::AudioClip>();
        clip->SetName(name);
        clip->length = seconds;
        // The vector holds pointers, so references given out earlier stay valid as it grows.
        clips.push_back(std::move(clip));
        return *clips.back();
    }
    engine::AudioSource& Source(const std::string& name = "Speaker", engine::AudioClip* clip = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        auto& source = o.AddComponent<engine::AudioSource>();
        // Sources would otherwise start at each enable; the tests start them by hand.
        source.playOnAwake = false;
        source.clip = clip;
        return source;
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }

    RecordingOutput output;  // these outlive the world: its teardown still stops voices
    engine::CapturingSink log;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    engine::World world;
};

}  // namespace audiotest
