#pragma once
#include "engine/audio/AudioVoice.h"

namespace engine {

// Where sound goes. The audio system tells it when voices start and stop; a mixer reads the playing voices
// (their source's volume and pitch, their position) from the system as it mixes.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void OnVoiceStarted(const AudioVoice& voice) = 0;
    virtual void OnVoiceStopped(const AudioVoice& voice, AudioStopReason reason) = 0;
};

}  // namespace engine
