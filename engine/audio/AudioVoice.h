#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;

// One clip sounding on a source: the source's main clip or a one-shot over it.
struct AudioVoice {
    uint32_t id = 0;  // unique for the world's audio, never 0
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    float volumeScale = 1.0f;  // a one-shot's own scale, on top of the source's volume
    bool oneShot = false;
    double position = 0.0;  // seconds into the clip, at the source's pitch
};

enum class AudioStopReason : uint8_t {
    Ended,           // a clip that does not loop reached its end
    Stopped,         // the source's Stop
    Restarted,       // the source's Play while its clip was sounding
    SourceDisabled,  // the source was disabled, deactivated or destroyed
    OutputChanged,   // the audio system moved its voices to another output; they play on there
};

}  // namespace engine
