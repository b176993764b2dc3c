/*
 * Keeps the list of sounding voices and moves their positions on with game time, independently of
 * what the output can make audible. Start appends a voice and Stop removes it; both keep the
 * source's voice count in step and then tell the output. StopAll and the end-of-clip check in
 * BeginFrame go through Stop, so that bookkeeping sits in one place.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {

float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioSystem::AudioSystem(World&) {
    // A level's worth of voices; more only grows the lists once.
    _voices.reserve(64);
    _ended.reserve(64);
}

AudioSystem& AudioSystem::Get() { return World::Current().Extension<AudioSystem>(); }

void AudioSystem::SetOutput(AudioOutput* output) {
    AudioOutput& next = output != nullptr ? *output : _silent;
    if (&next == _output) return;
    AudioOutput& left = *_output;
    _output = &next;
    // The voices stay in the list and their sources' counts are untouched; only the two outputs
    // hear of the move.
    for (const AudioVoice& v : _voices) left.OnVoiceStopped(v, AudioStopReason::OutputChanged);
    for (const AudioVoice& v : _voices) next.OnVoiceStarted(v);
}

void AudioSystem::SetMasterVolume(float volume) { _master = Volume(volume); }

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    (group == AudioGroup::Music ? _music : _effects) = Volume(volume);
}

float AudioSystem::GroupVolume(AudioGroup group) const { return group == AudioGroup::Music ? _music : _effects; }

float AudioSystem::GainOf(const AudioVoice& voice) const {
    const AudioSource* source = voice.source.Get();
    if (source == nullptr) return 0.0f;
    // The scale has no upper limit: volume 0.5, scale 2, master 0.8 and group 0.5 give 0.4.
    const float scale = std::isfinite(voice.volumeScale) ? std::max(voice.volumeScale, 0.0f) : 0.0f;
    return Volume(source->volume) * scale * _master * GroupVolume(source->group);
}

const AudioVoice* AudioSystem::FindVoice(uint32_t id) const {
    for (const AudioVoice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

uint32_t AudioSystem::Start(AudioSource& source, AudioClip& clip, bool oneShot, float volumeScale) {
    AudioVoice voice;
    // Ids count up from 1, which leaves 0 to mean "no voice" and makes a lower id the older voice.
    voice.id = ++_lastId;
    voice.source = &source;
    voice.clip = &clip;
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    _voices.push_back(voice);
    ++source._voiceCount;
    _output->OnVoiceStarted(voice);
    return voice.id;
}

void AudioSystem::Stop(uint32_t id, AudioStopReason reason) {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        if (_voices[i].id != id) continue;
        // A copy, because the erase below destroys or overwrites the list's own entry while the
        // output still needs the voice.
        const AudioVoice voice = _voices[i];
        _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(i));
        if (AudioSource* source = voice.source.Get()) {
            --source->_voiceCount;
            if (source->_mainVoice == id) source->_mainVoice = 0;
        }
        // Last: the output may start or stop voices from here.
        _output->OnVoiceStopped(voice, reason);
        return;
    }
}

void AudioSystem::StopAll(const AudioSource& source, AudioStopReason reason) {
    // One at a time from the front: the output may change the list while it hears of each.
    for (bool found = true; found;) {
        found = false;
        for (const AudioVoice& v : _voices) {
            if (v.source.Get() != &source) continue;
            Stop(v.id, reason);
            found = true;
            // Stop has erased from the list, so this loop's iterators are no longer valid; the
            // search starts again.
            break;
        }
    }
}

void AudioSystem::BeginFrame(World& world) {
    if (_voices.empty()) return;
    const double dt = world.Clock().DeltaTime();
    _ended.clear();
    for (AudioVoice& v : _voices) {
        const AudioSource* source = v.source.Get();
        const AudioClip* clip = v.clip.Get();
        if (source == nullptr || clip == nullptr) {  // an unloaded clip cannot go on sounding
            _ended.push_back(v.id);
            continue;
        }
        // A negative pitch moves forward too: at -2, a frame of 0.1 s adds 0.2 s.
        v.position += dt * std::abs(source->pitch);
        const double length = clip->Length();
        if (!v.oneShot && source->loop) {
            // Wrapping keeps the overshoot: 2.3 s into a 2 s clip becomes 0.3 s. The length check
            // keeps fmod from dividing by zero, which would make the position not-a-number.
            if (length > 0.0 && v.position >= length) v.position = std::fmod(v.position, length);
        } else if (v.position >= length) {
            _ended.push_back(v.id);
        }
    }
    // Stopped after the walk, and by id, because each Stop erases from the list and shifts the
    // voices behind it.
    for (uint32_t id : _ended) Stop(id, AudioStopReason::Ended);
}

}  // namespace engine
