#include "game/presentation/AudioPlayer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"

namespace game {

namespace {

engine::AudioClip* RandomClip(const AudioData* data) {
    if (data == nullptr || data->clips.empty())
        throw engine::Failure("You trying to get random element from null or empty list!");
    // A single clip needs no draw: the game's shared generator is left to the game.
    if (data->clips.size() == 1) return data->clips.front().Get();
    // Rounding a continuous draw: the first and the last clip come half as often as the others.
    const float drawn = engine::Random::Range(0.0f, static_cast<float>(data->clips.size() - 1));
    return data->clips[static_cast<std::size_t>(engine::Mathf::RoundToEvenInt(drawn))].Get();
}

// Whether the set can give a clip other than this one; without, "always different" would draw forever.
bool HasOtherClip(const AudioData& data, const engine::AudioClip* current) {
    for (const auto& clip : data.clips)
        if (clip.Get() != current) return true;
    return false;
}

}  // namespace

void AudioPlayer::Start() {
    audioSource = GetSceneObject().GetComponent<engine::AudioSource>();
    if (!audioSource) throw engine::Failure("the audio player on " + GetName() + " has no audio source next to it");
    audioSource->playOnAwake = false;
    if (playOnStart) Play();
}

void AudioPlayer::Play() {
    RandomizeClips();
    audioSource->Play();
    if (isLooped) engine::TaskScheduler::RunBound(*this, PlayAfter(audioSource->clip->Length()));
}

void AudioPlayer::Play(float delay) { engine::TaskScheduler::RunBound(*this, PlayAfter(delay)); }

void AudioPlayer::RandomizeClips() {
    const engine::AudioClip* previous = audioSource->clip.Get();
    engine::AudioClip* next = RandomClip(audioResource.Get());
    // A set of one clip repeats it rather than hang.
    if (clipsAlwaysDifferent && HasOtherClip(*audioResource, previous))
        while (next == previous) next = RandomClip(audioResource.Get());
    audioSource->clip = next;
}

engine::Task AudioPlayer::PlayAfter(float delay) {
    co_await engine::Seconds{delay};
    Play();
}

RANKFIRE_COMPONENT(AudioPlayer) {
    t.Field("audioResource", &AudioPlayer::audioResource)
        .Field("playOnStart", &AudioPlayer::playOnStart)
        .Field("isLooped", &AudioPlayer::isLooped)
        .Field("clipsAlwaysDifferent", &AudioPlayer::clipsAlwaysDifferent)
        .Field("audioSource", &AudioPlayer::audioSource)
        .Method("Play", static_cast<void (AudioPlayer::*)()>(&AudioPlayer::Play));
}

}  // namespace game
