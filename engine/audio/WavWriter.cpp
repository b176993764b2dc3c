#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr long kRiffSizeAt = 4;
constexpr long kDataSizeAt = 40;
constexpr uint32_t kHeaderBytes = 44;

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

WavFileWriter::~WavFileWriter() { Abandon(); }

bool WavFileWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    Abandon();
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        error = path + ": cannot write " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) +
                " Hz; expected 1 or 2 channels at a rate above 0";
        return false;
    }
    _path = path;
    const std::string part = path + ".part";
    _file = std::fopen(part.c_str(), "wb");
    if (_file == nullptr) {
        error = "cannot create the file " + part + ": " + Reason();
        return false;
    }
    _error.clear();
    _dataBytes = 0;
    _channels = channels;
    const auto blockAlign = static_cast<uint16_t>(channels * 2);
    uint8_t header[kHeaderBytes];
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, kHeaderBytes - 8);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, static_cast<uint16_t>(channels));
    Put32(header + 24, static_cast<uint32_t>(sampleRate));
    Put32(header + 28, static_cast<uint32_t>(sampleRate) * blockAlign);
    Put16(header + 32, blockAlign);
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, 0);
    if (std::fwrite(header, 1, sizeof header, _file) != sizeof header) {
        error = "cannot write the file " + part + ": " + Reason();
        Abandon();
        return false;
    }
    return true;
}

bool WavFileWriter::Append(std::span<const int16_t> samples) {
    if (_file == nullptr || !_error.empty()) return false;
    if (samples.size() % static_cast<std::size_t>(_channels) != 0) {
        Fail(std::to_string(samples.size()) + " samples are not whole frames of " + std::to_string(_channels) +
             " channels");
        return false;
    }
    if (samples.size() * 2 > std::numeric_limits<uint32_t>::max() - kHeaderBytes - _dataBytes) {
        Fail("the recording would pass the 4 GiB that a WAV file can hold");
        return false;
    }
    // Little-endian bytes whatever the machine, through a small buffer on the stack.
    uint8_t bytes[4096];
    std::size_t at = 0;
    while (at < samples.size()) {
        const std::size_t count = std::min(samples.size() - at, sizeof bytes / 2);
        for (std::size_t i = 0; i < count; ++i) Put16(bytes + 2 * i, static_cast<uint16_t>(samples[at + i]));
        if (std::fwrite(bytes, 2, count, _file) != count) {
            Fail("cannot write the file " + _path + ".part: " + Reason());
            return false;
        }
        at += count;
    }
    _dataBytes += static_cast<uint32_t>(samples.size() * 2);
    return true;
}

bool WavFileWriter::Finish(std::string& error) {
    if (_file == nullptr) {
        error = "no WAV file is open";
        return false;
    }
    const std::string part = _path + ".part";
    uint8_t size[4];
    auto patch = [&](long at, uint32_t value) {
        Put32(size, value);
        return std::fseek(_file, at, SEEK_SET) == 0 && std::fwrite(size, 1, 4, _file) == 4;
    };
    if (_error.empty() && !(patch(kRiffSizeAt, kHeaderBytes - 8 + _dataBytes) && patch(kDataSizeAt, _dataBytes)))
        Fail("cannot write the file " + part + ": " + Reason());
    const int closed = std::fclose(_file);
    _file = nullptr;
    if (_error.empty() && closed != 0) Fail("cannot write the file " + part + ": " + Reason());
    if (_error.empty() && std::rename(part.c_str(), _path.c_str()) != 0)
        Fail("cannot rename " + part + " to " + _path + ": " + Reason());
    if (!_error.empty()) {
        error = _error;
        std::remove(part.c_str());
        return false;
    }
    return true;
}

void WavFileWriter::Fail(const std::string& what) {
    if (_error.empty()) _error = what;
}

void WavFileWriter::Abandon() {
    if (_file == nullptr) return;
    std::fclose(_file);
    _file = nullptr;
    std::remove((_path + ".part").c_str());
}

bool WriteWavFile(const std::string& path, const AudioSamples& samples, std::string& error) {
    WavFileWriter writer;
    if (!writer.Open(path, samples.sampleRate, samples.channels, error)) return false;
    writer.Append(samples.samples);
    return writer.Finish(error);
}

}  // namespace engine
