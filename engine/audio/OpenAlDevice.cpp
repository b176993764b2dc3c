#include "engine/audio/OpenAlDevice.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// The sound libraries under OpenAL (ALSA above all) print lines of their own when there is no sound card; the
// caller says it once in the game's log instead.
class QuietStderr {
public:
    QuietStderr() : _saved(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (_saved < 0) return;
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved;
};

std::string DeviceName(const char* name) { return name != nullptr ? "\"" + std::string(name) + "\"" : "default"; }

}  // namespace

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
    : _device(device), _context(context), _render(render) {
    alcGetIntegerv(_device, ALC_FREQUENCY, 1, &_sampleRate);
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenPlayback(const char* deviceName, std::string& error) {
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(deviceName);
    }
    if (device == nullptr) {
        error = "no sound device could be opened (" + DeviceName(deviceName) + ")";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "the sound device (" + DeviceName(deviceName) + ") refused a context";
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, nullptr));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (device == nullptr || isSupported == nullptr || render == nullptr) {
        error = "the OpenAL loopback device could not be opened";
        if (device != nullptr) alcCloseDevice(device);
        return nullptr;
    }
    if (sampleRate <= 0 || isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        error =
            "the OpenAL loopback device cannot render stereo float samples at " + std::to_string(sampleRate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "the OpenAL loopback device refused a context at " + std::to_string(sampleRate) + " Hz";
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, render));
}

OpenAlDevice::~OpenAlDevice() {
    if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void OpenAlDevice::MakeCurrent() {
    if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
}

void OpenAlDevice::Render(std::span<float> stereo) {
    if (_render == nullptr || stereo.size() < 2) return;
    _render(_device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

}  // namespace engine
