#pragma once
// What every shipped sound must be: no clipping, silence at both ends of a one-shot, no click where a loop wraps.
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

struct Measure {
    float peak = 0.0f;         // of full scale
    int clipped = 0;           // samples at full scale
    float wrapStep = 0.0f;     // from the last sample to the first, of full scale
    float typicalStep = 0.0f;  // the root mean square of the steps between neighbouring samples
};

Measure Measured(const std::vector<int16_t>& samples);
// Empty when the sound is fine, else what is wrong with it.
std::string Problems(const std::vector<int16_t>& samples, bool loop);

}  // namespace sounds
