/*
 * Turns a source's play and stop requests into voices of the current world's AudioSystem. The
 * source holds just the id of its main voice and a count of its voices; the system adjusts the
 * count as voices come and go and clears the id when that voice stops. Enabling can start the main
 * clip, and disabling ends whatever still sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Get();
    // The system resets _mainVoice to 0 during this stop, so a source without a clip ends up with
    // no main voice.
    if (_mainVoice != 0) audio.Stop(_mainVoice, AudioStopReason::Restarted);
    if (AudioClip* c = clip.Get()) _mainVoice = audio.Start(*this, *c, false, 1.0f);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!IsActiveAndEnabled() || oneShot == nullptr) return;
    AudioSystem::Get().Start(*this, *oneShot, true, volumeScale);
}

void AudioSource::Stop() {
    if (_voiceCount == 0) return;
    AudioSystem::Get().StopAll(*this, AudioStopReason::Stopped);
}

float AudioSource::PlaybackTime() const {
    if (_mainVoice == 0) return 0.0f;
    const AudioVoice* voice = AudioSystem::Get().FindVoice(_mainVoice);
    return voice != nullptr ? static_cast<float>(voice->position) : 0.0f;
}

void AudioSource::OnEnable() {
    // The mixer is made with the first source, as the level loads, not at the first shot in the middle of a fight.
    AudioSystem::Get();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (_voiceCount == 0) return;
    // Looks the system up rather than calling Get, which would make one just to stop nothing.
    if (AudioSystem* audio = World::Current().FindExtension<AudioSystem>())
        audio->StopAll(*this, AudioStopReason::SourceDisabled);
}

RANKFIRE_ENUM(AudioGroup, {{AudioGroup::Effects, "Effects"}, {AudioGroup::Music, "Music"}});

RANKFIRE_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("group", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
