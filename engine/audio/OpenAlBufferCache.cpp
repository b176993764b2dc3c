#include "engine/audio/OpenAlBufferCache.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

ALuint OpenAlBufferCache::Upload(const std::shared_ptr<const AudioSamples>& samples) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = samples->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, samples->samples.data(), static_cast<ALsizei>(samples->samples.size() * 2),
                 samples->sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("OpenAL refused a sound of " + std::to_string(samples->Frames()) + " frames at " +
                   std::to_string(samples->sampleRate) + " Hz (AL error " + std::to_string(error) +
                   "); it stays silent");
        if (alIsBuffer(buffer) == AL_TRUE) alDeleteBuffers(1, &buffer);
        buffer = 0;  // remembered, so that it is said once
    }
    _entries.push_back({samples, buffer});
    return buffer;
}

void OpenAlBufferCache::Clear() {
    for (const Entry& e : _entries) alDeleteBuffers(1, &e.buffer);
    _entries.clear();
}

}  // namespace engine
