#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioSamples.h"

namespace engine {

// RIFF/WAVE files as our generated sounds are shipped: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or
// stereo (also in the extensible header), converted to 16-bit samples. On failure `error` says what is wrong
// with the file and `out` is left as it was.
bool DecodeWav(std::span<const uint8_t> bytes, AudioSamples& out, std::string& error);
bool ReadWavFile(const std::string& path, AudioSamples& out, std::string& error);

}  // namespace engine
