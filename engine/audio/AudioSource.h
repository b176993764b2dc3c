#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Which of the player's volumes a source follows, on top of the master volume.
enum class AudioGroup : uint8_t { Effects, Music };

// Plays clips on its object: one main clip (`clip`, restarted by Play, looping when `loop` is set) and any
// number of one-shots over it. Only an active and enabled source plays; disabling or deactivating it stops
// everything it plays.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    bool loop = false;        // read while playing: clearing it lets the running play end
    float volume = 1.0f;      // 0 .. 1, read by the output while it mixes
    float pitch = 1.0f;       // playback rate; 2 ends a clip in half the time, 0 holds it
    float spatialBlend = 1.0f;  // 1: at the object, panned and fading with distance; 0: at the listener (music)
    AudioGroup group = AudioGroup::Effects;

    // Starts `clip` from its beginning; a clip already sounding restarts. Without a clip it only stops.
    void Play();
    // Plays the clip once over whatever is playing, at volume * volumeScale; loop does not apply.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    // True while the main clip or any one-shot sounds.
    bool IsPlaying() const { return _voiceCount > 0; }
    // Seconds into the main clip; 0 when it does not play.
    float PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    uint32_t _mainVoice = 0;
    int _voiceCount = 0;
};

}  // namespace engine
