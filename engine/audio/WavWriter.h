#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "engine/audio/AudioSamples.h"

namespace engine {

// A 16-bit PCM WAV file written as its samples come. They go to "<path>.part", which takes the name `path`
// only once Finish() has put the sizes into the header: a run that stops early leaves no file that claims to
// be whole, and a file already at `path` stays as it was until then.
class WavFileWriter {
public:
    WavFileWriter() = default;
    ~WavFileWriter();  // an unfinished file is removed
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // False, with `error` naming the file, when it cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    // Interleaved samples, whole frames. False once a write has failed or the file would outgrow the format's 4 GiB;
    // nothing more is written then, and Finish says why.
    bool Append(std::span<const int16_t> samples);
    // Writes the header's sizes and gives the file its name. False, with `error`, when any write failed; the
    // unfinished file is removed.
    bool Finish(std::string& error);
    // The first failure of this file, empty while all is well.
    const std::string& Error() const { return _error; }

private:
    void Fail(const std::string& what);
    void Abandon();

    std::FILE* _file = nullptr;
    std::string _path;
    std::string _error;
    uint32_t _dataBytes = 0;
    int _channels = 1;
};

// The whole of `samples` as a WAV file at `path`.
bool WriteWavFile(const std::string& path, const AudioSamples& samples, std::string& error);

}  // namespace engine
