#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/presentation/AudioData.h"

namespace game {

// Plays a random clip of its set on the audio source next to it, once or back to back.
class AudioPlayer : public engine::Component {
public:
    engine::Ref<AudioData> audioResource;
    bool playOnStart = false;
    bool isLooped = false;             // starts the next random clip when the current one ends
    bool clipsAlwaysDifferent = false;  // never the clip that was just played
    engine::Ref<engine::AudioSource> audioSource;

    // Takes the source over from its own play-on-start.
    void Start() override;

    void Play();
    // Play() after delay seconds of game time.
    void Play(float delay);
    // Sets a random clip of the set on the source. engine::Failure for an empty set.
    void RandomizeClips();

private:
    engine::Task PlayAfter(float delay);
};

}  // namespace game
