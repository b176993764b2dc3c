#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSamples.h"
#include "engine/core/Asset.h"

namespace engine {

// A WAV file under the content folder and its decoded samples, read when the clip's asset file loads.
struct AudioClipFile {
    std::string path;  // relative to the content folder, e.g. "sounds/Shot.wav"
    std::shared_ptr<const AudioSamples> data;
};

// A sound to play. Its samples come from a WAV file named by the asset
// (assets/Shot.json: {"type": "AudioClip", "fields": {"file": "sounds/Shot.wav"}}); a clip without data is
// legal headless and lasts `length` seconds.
class AudioClip : public Asset {
public:
    AudioClipFile file;
    float length = 0.0f;  // seconds, >= 0; only for a clip without data (the data has its own length)

    // Seconds of one play at pitch 1.
    float Length() const { return HasData() ? file.data->Seconds() : (length > 0.0f ? length : 0.0f); }
    bool HasData() const { return file.data != nullptr; }
    // nullptr without data.
    const AudioSamples* Data() const { return file.data.get(); }
    void SetData(AudioSamples samples) { file.data = std::make_shared<const AudioSamples>(std::move(samples)); }
};

}  // namespace engine
