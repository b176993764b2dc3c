#pragma once
#include <AL/al.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSamples.h"

namespace engine {

// Each clip's samples in an OpenAL buffer, uploaded the first time the clip plays. An entry holds the
// samples it was made from, so the same address never stands for other samples; an entry whose samples no
// clip holds any more goes at the next upload, unless a source still plays its buffer. The owner's context
// must be current for every call.
class OpenAlBufferCache {
public:
    OpenAlBufferCache() = default;
    ~OpenAlBufferCache() { Clear(); }
    OpenAlBufferCache(const OpenAlBufferCache&) = delete;
    OpenAlBufferCache& operator=(const OpenAlBufferCache&) = delete;

    // 0 when there is nothing to hear (no frames) or OpenAL refused the samples (said once in the log).
    // `playing(buffer)` tells whether a source still plays a buffer.
    template <typename Playing>
    ALuint BufferFor(const std::shared_ptr<const AudioSamples>& samples, Playing&& playing) {
        if (samples == nullptr || samples->Frames() == 0) return 0;
        for (const Entry& e : _entries)
            if (e.samples == samples) return e.buffer;
        std::erase_if(_entries, [&](const Entry& e) {
            if (e.samples.use_count() > 1 || playing(e.buffer)) return false;
            alDeleteBuffers(1, &e.buffer);
            return true;
        });
        return Upload(samples);
    }
    std::size_t Size() const { return _entries.size(); }
    // Every buffer goes; no source may hold one.
    void Clear();

private:
    struct Entry {
        std::shared_ptr<const AudioSamples> samples;
        ALuint buffer;
    };
    ALuint Upload(const std::shared_ptr<const AudioSamples>& samples);

    std::vector<Entry> _entries;
};

}  // namespace engine
