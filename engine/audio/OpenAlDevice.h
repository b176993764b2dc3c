#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <span>
#include <string>

namespace engine {

// An OpenAL Soft device and its one context: a sound card, or the loopback device, which mixes only when asked
// and into memory (offline: tests and recordings need no sound card). Only the audio outputs include this.
class OpenAlDevice {
public:
    // nullptr for the system's default device; nullptr and `error` when it cannot be opened.
    static std::unique_ptr<OpenAlDevice> OpenPlayback(const char* deviceName, std::string& error);
    // Stereo float samples at `sampleRate`, without HRTF, so that what is rendered depends only on the scene.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // Every AL call goes to the current context; more than one device may be open.
    void MakeCurrent();
    bool IsLoopback() const { return _render != nullptr; }
    int SampleRate() const { return _sampleRate; }
    // Loopback only: mixes the next frames, left and right interleaved, as many as fit.
    void Render(std::span<float> stereo);

private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render);

    ALCdevice* _device;
    ALCcontext* _context;
    LPALCRENDERSAMPLESSOFT _render;
    int _sampleRate = 0;
};

}  // namespace engine
