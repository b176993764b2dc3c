#pragma once
#include "engine/audio/AudioOutput.h"

namespace engine {

// Headless: nothing is heard.
class SilentAudioOutput final : public AudioOutput {
public:
    void OnVoiceStarted(const AudioVoice&) override {}
    void OnVoiceStopped(const AudioVoice&, AudioStopReason) override {}
};

}  // namespace engine
