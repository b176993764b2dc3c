#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavWriter.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource;
class OpenAlBufferCache;
class OpenAlDevice;
class Transform;
class World;

// The world's voices heard through OpenAL Soft: each voice is a source placed at its AudioSource's object and
// heard from a listener that takes the camera's pose every frame. A fixed pool of sources bounds how many
// voices sound at once: when all are busy, the quietest voice as heard at the listener (its volumes, one-shot
// scale and distance) falls silent for the rest of its play, the oldest of equally quiet ones, the new voice
// counted among them; a source whose sound has already run out is taken first. Clips upload once each.
//
// Voices follow the game's time like the audio system does: their pitch is the source's times the world's
// time scale, and a time scale of 0 holds them. The output must outlive its use by the audio system (or be
// replaced there first).
class OpenAlAudioOutput final : public AudioOutput {
public:
    struct Settings {
        int voiceLimit = 32;              // sources made up front: voices heard at once
        float referenceDistance = 12.0f;  // metres from the listener within which a sound is at full volume
        float maxDistance = 80.0f;        // metres past which it grows no quieter
    };

    // The sound card (`deviceName` nullptr: the system's default). When none opens: nullptr, after one
    // warning line that the game plays on silent.
    static std::unique_ptr<OpenAlAudioOutput> OpenDevice(const Settings& settings, const char* deviceName = nullptr);
    // Mixes only on Render or Advance, offline, as stereo at `sampleRate`: for tests and recordings. nullptr
    // and `error` when OpenAL cannot.
    static std::unique_ptr<OpenAlAudioOutput> OpenLoopback(int sampleRate, const Settings& settings,
                                                           std::string& error);
    ~OpenAlAudioOutput() override;
    OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
    OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

    void OnVoiceStarted(const AudioVoice& voice) override;
    void OnVoiceStopped(const AudioVoice& voice, AudioStopReason reason) override;

    // Once a frame, after the world's step: the listener takes `listener`'s pose (nullptr keeps the last one),
    // and every voice heard takes its gain (source, group and master volumes), pitch, loop flag and position as
    // they are now.
    void Update(const World& world, const Transform* listener);

    // Loopback only (nothing otherwise). Mixes the next frames into `stereo` (left and right interleaved,
    // -1 .. 1), as many as fit, and into the recording.
    void Render(std::span<float> stereo);
    // Mixes this many seconds into the recording. Each frame, the time gone by before the world's step (which
    // ends the voices whose time is up), then Update after it, keeps the mix in step with the game.
    void Advance(double seconds);
    // The mix from now on goes to a 16-bit stereo WAV file at `path`, complete once StopRecording returns.
    // Loopback only; false with `error` otherwise or when the file cannot be made.
    bool StartRecording(const std::string& path, std::string& error);
    bool StopRecording(std::string& error);

    int SampleRate() const;
    // Voices that hold a source now.
    int VoicesHeard() const;
    // Clips whose samples sit in OpenAL buffers.
    std::size_t UploadedClips() const;

private:
    struct Slot {
        unsigned int source = 0;
        unsigned int buffer = 0;
        uint32_t voice = 0;  // 0: free
        float audibility = 0.0f;
    };

    OpenAlAudioOutput(std::unique_ptr<OpenAlDevice> device, const Settings& settings);
    bool MadeSources() const { return !_slots.empty(); }
    Slot* SlotFor(float audibility);
    Slot* Find(uint32_t voice);
    void Apply(Slot& slot, const AudioVoice& voice, float timeScale, float gain);
    Vector3 HeardAt(const AudioSource& source) const;
    float DistanceGain(Vector3 heardAt) const;
    void Release(Slot& slot);

    std::unique_ptr<OpenAlDevice> _device;
    Settings _settings;
    std::vector<Slot> _slots;
    std::unique_ptr<OpenAlBufferCache> _buffers;
    Vector3 _listener;
    // Loopback mixing and recording, sized once.
    std::vector<float> _mix;
    std::vector<int16_t> _recorded;
    WavFileWriter _recording;
    bool _recordingFailed = false;
    double _pendingFrames = 0.0;
};

}  // namespace engine
