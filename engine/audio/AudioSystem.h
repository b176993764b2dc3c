#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;
enum class AudioGroup : uint8_t;

// The voices playing in one World and the output they go to; made on first use. Voices advance at the start
// of each frame by the frame's game time (scaled: a paused game holds its sounds), so a clip that does not
// loop stops, and its source stops playing, in the first frame whose time lies past its end.
class AudioSystem final : public WorldModule {
public:
    explicit AudioSystem(World& world);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current world's audio.
    static AudioSystem& Get();

    // Not owned; it must outlive the world's audio or be replaced first. nullptr: the silent output. Voices
    // already playing move over: the output left hears each stop (output changed), the new one each start, with
    // the voice's position into its clip as it stands. Neither may start or stop voices while it hears of them.
    void SetOutput(AudioOutput* output);
    AudioOutput& Output() const { return *_output; }

    // Playing now, in the order they started.
    std::span<const AudioVoice> Voices() const { return _voices; }
    // nullptr once the voice has stopped.
    const AudioVoice* FindVoice(uint32_t id) const;

    // The player's volumes, each 0 .. 1 (others are clamped, not-a-number reads 0): every voice sounds at master
    // x its source's group's volume, heard by the output from its next mix on. All start at 1.
    void SetMasterVolume(float volume);
    void SetGroupVolume(AudioGroup group, float volume);
    float MasterVolume() const { return _master; }
    float GroupVolume(AudioGroup group) const;
    // What the voice sounds at now: its source's volume (0 .. 1), its one-shot scale, its group's and the master
    // volume. 0 once its source is gone.
    float GainOf(const AudioVoice& voice) const;

    void BeginFrame(World& world) override;

private:
    friend class AudioSource;

    uint32_t Start(AudioSource& source, AudioClip& clip, bool oneShot, float volumeScale);
    void Stop(uint32_t id, AudioStopReason reason);
    void StopAll(const AudioSource& source, AudioStopReason reason);

    std::vector<AudioVoice> _voices;
    std::vector<uint32_t> _ended;  // scratch for BeginFrame, kept to stay allocation-free
    SilentAudioOutput _silent;
    AudioOutput* _output = &_silent;
    uint32_t _lastId = 0;
    float _master = 1.0f;
    float _music = 1.0f;
    float _effects = 1.0f;
};

}  // namespace engine
