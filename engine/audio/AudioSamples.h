#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: signed 16-bit samples, channels interleaved (left, right, left, ...).
struct AudioSamples {
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 or 2
    std::vector<int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(Frames()) / sampleRate) : 0.0f;
    }
};

}  // namespace engine
