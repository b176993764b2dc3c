#pragma once
#include <memory>
#include <string>

#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/World.h"

namespace app {

// The current world's sound mixed offline by OpenAL's loopback device into a 16-bit stereo WAV file, which
// appears whole (at Finish) or not at all; it needs no sound card. Around each step of the world: BeforeStep
// with the frame's real seconds, then AfterStep, which hears the world from its camera.
class MixRecording {
public:
    // Fails (a runtime error naming the file or OpenAL's trouble) when the mix or the file cannot be made.
    explicit MixRecording(const std::string& path);
    // Unfinished: the file is not made, and the world's audio goes silent.
    ~MixRecording();
    MixRecording(const MixRecording&) = delete;
    MixRecording& operator=(const MixRecording&) = delete;

    void BeforeStep(float realSeconds);
    void AfterStep(engine::World& world);
    // Writes the file; false with `error` when it could not be written.
    bool Finish(std::string& error);

private:
    std::unique_ptr<engine::OpenAlAudioOutput> _mix;
};

}  // namespace app
