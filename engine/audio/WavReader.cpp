#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}
std::string Tag(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

int16_t ToInt16(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        const uint32_t raw = U32(p);
        float f;
        static_assert(sizeof f == sizeof raw);
        std::memcpy(&f, &raw, sizeof f);
        if (!std::isfinite(f)) f = 0.0f;
        f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
        return static_cast<int16_t>(std::lround(f * 32767.0f));
    }
    switch (bits) {
        case 8:
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(U16(p));
        case 24:
            return static_cast<int16_t>(U16(p + 1));  // the high two of three bytes
        default:
            return static_cast<int16_t>(U16(p + 2));  // 32: the high two of four
    }
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, AudioSamples& out, std::string& error) {
    const uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE")) {
        error = "not a WAV file: it does not start with a RIFF/WAVE header";
        return false;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t sampleRate = 0;
    const uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    for (std::size_t at = 12; at < size && samples == nullptr;) {
        if (size - at < 8) {
            error = "the file ends inside a chunk header at byte " + std::to_string(at);
            return false;
        }
        const uint8_t* chunk = data + at;
        const std::size_t length = U32(chunk + 4);
        if (length > size - at - 8) {
            error = "the \"" + Tag(chunk) + "\" chunk at byte " + std::to_string(at) + " claims " +
                    std::to_string(length) + " bytes but the file ends after " + std::to_string(size - at - 8);
            return false;
        }
        const uint8_t* body = chunk + 8;
        if (Is(chunk, "fmt ")) {
            if (length < 16) {
                error = "the \"fmt \" chunk is " + std::to_string(length) + " bytes long, expected at least 16";
                return false;
            }
            format = U16(body);
            channels = U16(body + 2);
            sampleRate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            // The extensible header carries the real format in the first two bytes of its sub-format.
            if (format == kFormatExtensible && length >= 26) format = U16(body + 24);
            haveFormat = true;
        } else if (Is(chunk, "data")) {
            if (!haveFormat) {
                error = "the \"data\" chunk comes before any \"fmt \" chunk";
                return false;
            }
            samples = body;
            sampleBytes = length;
        }
        at += 8 + length + (length & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) {
        error = "no \"fmt \" chunk";
        return false;
    }
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        error = "unsupported encoding (format tag " + std::to_string(format) + "); expected PCM (1) or float (3)";
        return false;
    }
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits; expected " +
                (isFloat ? std::string("32 for float") : std::string("8, 16, 24 or 32"));
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "unsupported channel count " + std::to_string(channels) + "; expected 1 (mono) or 2 (stereo)";
        return false;
    }
    if (sampleRate == 0) {
        error = "the sample rate is 0";
        return false;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    if (blockAlign != frameBytes) {
        error = "the block size is " + std::to_string(blockAlign) + " bytes; " + std::to_string(channels) +
                (channels == 1 ? " channel of " : " channels of ") + std::to_string(bits) + " bits needs " +
                std::to_string(frameBytes);
        return false;
    }
    if (samples == nullptr) {
        error = "no \"data\" chunk";
        return false;
    }
    if (sampleBytes % frameBytes != 0) {
        error = "the \"data\" chunk holds " + std::to_string(sampleBytes) + " bytes, not a whole number of " +
                std::to_string(frameBytes) + "-byte frames";
        return false;
    }
    AudioSamples decoded;
    decoded.sampleRate = static_cast<int>(sampleRate);
    decoded.channels = channels;
    const std::size_t count = sampleBytes / (bits / 8);
    decoded.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) decoded.samples[i] = ToInt16(samples + i * (bits / 8), bits, isFloat);
    out = std::move(decoded);
    return true;
}

bool ReadWavFile(const std::string& path, AudioSamples& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DecodeWav(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
