/*
 * Gives game voices a fixed pool of OpenAL sources and keeps those sources in step with the game.
 * Either factory opens a device and fills the pool; OnVoiceStarted then claims a slot, Update
 * refreshes the claimed slots each frame, and OnVoiceStopped frees them. A voice that gets no
 * slot, or loses it to a louder one, is simply not heard, while the audio system goes on counting
 * its time. OpenAL calls act on the current context, so the entry points that touch sources make
 * the device current first and the private helpers rely on that. On a loopback device, Render and
 * Advance pull the mix and can feed it to a recording.
 */
#include "engine/audio/OpenAlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBufferCache.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr std::size_t kMixFrames = 1024;

// Not-a-number or infinite input becomes 0, so such a pitch holds the voice and such a blend
// places it at the listener.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Ours is left-handed with +Z forward, OpenAL's right-handed with -Z forward: the same axes, Z mirrored.
void ToAl(Vector3 v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// The voice's gain as the current world's audio computes it (the player's volumes included).
float GainNow(const AudioVoice& voice) {
    const AudioSystem* audio = World::Exists() ? World::Current().FindExtension<AudioSystem>() : nullptr;
    return audio != nullptr ? audio->GainOf(voice) : 0.0f;
}

float TimeScaleNow() { return World::Exists() ? World::Current().Clock().TimeScale() : 1.0f; }

}  // namespace

std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::OpenDevice(const Settings& settings, const char* deviceName) {
    std::string error;
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::OpenPlayback(deviceName, error);
    std::unique_ptr<OpenAlAudioOutput> output;
    if (device != nullptr) {
        output.reset(new OpenAlAudioOutput(std::move(device), settings));
        // The constructor cannot return a failure; an empty pool is its sign that the sources were
        // not made, and a voice limit of 0 or less ends here too.
        if (!output->MadeSources()) {
            error = "the sound device gave no " + std::to_string(settings.voiceLimit) + " sources";
            output.reset();
        }
    }
    if (output == nullptr) Log::Warning("sound is off: " + error + "; the game plays on silent");
    return output;
}

std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::OpenLoopback(int sampleRate, const Settings& settings,
                                                                   std::string& error) {
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::OpenLoopback(sampleRate, error);
    if (device == nullptr) return nullptr;
    std::unique_ptr<OpenAlAudioOutput> output(new OpenAlAudioOutput(std::move(device), settings));
    if (!output->MadeSources()) {
        error = "the OpenAL loopback device gave no " + std::to_string(settings.voiceLimit) + " sources";
        return nullptr;
    }
    return output;
}

OpenAlAudioOutput::OpenAlAudioOutput(std::unique_ptr<OpenAlDevice> device, const Settings& settings)
    : _device(std::move(device)), _settings(settings), _buffers(std::make_unique<OpenAlBufferCache>()) {
    _device->MakeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (settings.voiceLimit <= 0) return;
    std::vector<ALuint> sources(static_cast<std::size_t>(settings.voiceLimit));
    // Clears any earlier error, so the check after alGenSources speaks of that call alone.
    alGetError();
    alGenSources(settings.voiceLimit, sources.data());
    if (alGetError() != AL_NO_ERROR) return;
    for (ALuint source : sources) {
        alSourcef(source, AL_REFERENCE_DISTANCE, settings.referenceDistance);
        alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        _slots.push_back({source, 0, 0, 0.0f});
    }
    if (_device->IsLoopback()) _mix.resize(2 * kMixFrames);
}

OpenAlAudioOutput::~OpenAlAudioOutput() {
    // The recording is finished while the device still exists, and a failure can only be logged
    // from here.
    if (_recording.IsOpen()) {
        std::string error;
        if (!StopRecording(error)) Log::Error("the sound recording was not saved: " + error);
    }
    _device->MakeCurrent();
    for (Slot& slot : _slots) {
        alSourceStop(slot.source);
        // OpenAL refuses to delete a buffer that is attached to a source, so the sources let go of
        // theirs before the cache is cleared.
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    _buffers->Clear();
}

void OpenAlAudioOutput::OnVoiceStarted(const AudioVoice& voice) {
    const AudioClip* clip = voice.clip.Get();
    const AudioSource* source = voice.source.Get();
    if (clip == nullptr || source == nullptr) return;
    _device->MakeCurrent();
    // The callback tells the cache whether a buffer is still attached to a slot that holds a
    // voice.
    const ALuint buffer = _buffers->BufferFor(clip->file.data, [this](ALuint b) {
        return std::any_of(_slots.begin(), _slots.end(), [b](const Slot& s) { return s.voice != 0 && s.buffer == b; });
    });
    if (buffer == 0) return;  // a clip without samples is silent
    const AudioSamples& samples = *clip->file.data;
    const float gain = GainNow(voice);
    Slot* slot = SlotFor(gain * DistanceGain(HeardAt(*source)));
    if (slot == nullptr) return;
    // OpenAL accepts a new buffer only on a source that is not playing or paused, hence the stop
    // first. The rewind then returns the source to its initial state; left as stopped, it would
    // never be started by Apply.
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourceRewind(slot->source);
    // A voice taken over from another output goes on from where it is.
    if (voice.position > 0.0 && voice.position < samples.Seconds())
        alSourcef(slot->source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
    // Overwrites the id of a voice that lost this slot, so that voice's later stop finds no slot
    // and cannot silence the new one.
    slot->voice = voice.id;
    slot->buffer = buffer;
    Apply(*slot, voice, TimeScaleNow(), gain);
}

void OpenAlAudioOutput::OnVoiceStopped(const AudioVoice& voice, AudioStopReason) {
    if (Slot* slot = Find(voice.id)) {
        _device->MakeCurrent();
        Release(*slot);
    }
}

void OpenAlAudioOutput::Update(const World& world, const Transform* listener) {
    _device->MakeCurrent();
    if (listener != nullptr) {
        // Set before the slots are refreshed, because HeardAt and DistanceGain measure from it.
        _listener = listener->Position();
        ALfloat position[3], orientation[6];
        ToAl(_listener, position);
        ToAl(listener->Forward(), orientation);
        ToAl(listener->Up(), orientation + 3);
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    const AudioSystem* audio = world.FindExtension<AudioSystem>();
    const float timeScale = world.Clock().TimeScale();
    for (Slot& slot : _slots) {
        if (slot.voice == 0) continue;
        const AudioVoice* voice = audio != nullptr ? audio->FindVoice(slot.voice) : nullptr;
        if (voice == nullptr) {
            Release(slot);  // its stop went to another output
            continue;
        }
        Apply(slot, *voice, timeScale, audio->GainOf(*voice));
    }
}

void OpenAlAudioOutput::Apply(Slot& slot, const AudioVoice& voice, float timeScale, float gain) {
    const AudioSource* source = voice.source.Get();
    if (source == nullptr) return;  // the audio system ends it at its next frame
    const Vector3 at = HeardAt(*source);
    // Uses the pitch's magnitude, as the audio system does for positions: pitch -1.5 at time scale
    // 0.5 plays at 0.75.
    const float rate = std::abs(Finite(source->pitch)) * timeScale;
    ALfloat position[3];
    ToAl(at, position);
    alSourcef(slot.source, AL_GAIN, gain);
    alSourcei(slot.source, AL_LOOPING, !voice.oneShot && source->loop ? AL_TRUE : AL_FALSE);
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
        alSourcefv(slot.source, AL_POSITION, position);
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    // A rate of 0 pauses instead of setting the pitch, which OpenAL requires to be positive. A
    // source that has run out is in neither state tested below, so it stays silent rather than
    // starting over.
    if (rate > 0.0f) {
        alSourcef(slot.source, AL_PITCH, rate);
        if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(slot.source);
    } else if (state == AL_PLAYING) {
        alSourcePause(slot.source);
    }
    // Remembered for SlotFor, which compares a new voice with these values as of the last refresh.
    slot.audibility = gain * DistanceGain(at);
}

OpenAlAudioOutput::Slot* OpenAlAudioOutput::SlotFor(float audibility) {
    for (Slot& slot : _slots) {
        if (slot.voice == 0) return &slot;
        ALint state = AL_PLAYING;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) return &slot;  // ran out ahead of the game's time
    }
    // With slots at 0.2 (voice 5), 0.2 (voice 9) and 0.6, a new voice at 0.2 replaces voice 5,
    // while one at 0.1 gets nothing. The pool has at least one slot here, as both factories
    // discard an output without sources.
    Slot* quietest = &_slots.front();
    for (Slot& slot : _slots)
        if (slot.audibility < quietest->audibility ||
            (slot.audibility == quietest->audibility && slot.voice < quietest->voice))
            quietest = &slot;
    // The new voice is the youngest: of equally quiet ones, an older one goes.
    return audibility >= quietest->audibility ? quietest : nullptr;
}

OpenAlAudioOutput::Slot* OpenAlAudioOutput::Find(uint32_t voice) {
    for (Slot& slot : _slots)
        if (slot.voice == voice) return &slot;
    return nullptr;
}

Vector3 OpenAlAudioOutput::HeardAt(const AudioSource& source) const {
    // A blend toward 0 brings the sound to the listener: unpanned and at full volume.
    const float blend = std::clamp(Finite(source.spatialBlend), 0.0f, 1.0f);
    // With a blend of 0.25, an object 40 m away is heard from 10 m in the same direction.
    return _listener + (source.GetTransform().Position() - _listener) * blend;
}

float OpenAlAudioOutput::DistanceGain(Vector3 heardAt) const {
    // OpenAL's inverse distance, clamped, with a roll-off of 1.
    const float reference = _settings.referenceDistance;
    // Repeats OpenAL's own attenuation so that voices can be ranked before they play. With the
    // default settings, 24 m gives 12 / 24 = 0.5, and 80 m or more gives 0.15. std::clamp needs
    // referenceDistance to be no greater than maxDistance.
    const float distance = std::clamp((heardAt - _listener).magnitude(), reference, _settings.maxDistance);
    return reference > 0.0f ? reference / (reference + (distance - reference)) : 1.0f;
}

void OpenAlAudioOutput::Release(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.voice = 0;
    slot.buffer = 0;
    slot.audibility = 0.0f;
}

void OpenAlAudioOutput::Render(std::span<float> stereo) {
    if (!_device->IsLoopback()) return;
    _device->MakeCurrent();
    _device->Render(stereo);
    if (!_recording.IsOpen() || _recordingFailed) return;
    for (std::size_t at = 0; at < stereo.size(); at += _recorded.size()) {
        const std::size_t count = std::min(_recorded.size(), stereo.size() - at);
        // Clamping first keeps a mix louder than full scale from overflowing 16 bits; 0.5 becomes
        // 16384.
        for (std::size_t i = 0; i < count; ++i)
            _recorded[i] = static_cast<int16_t>(std::lround(std::clamp(stereo[at + i], -1.0f, 1.0f) * 32767.0f));
        if (!_recording.Append({_recorded.data(), count})) {
            // Mixing goes on after a failed write, but nothing more is appended and the error is
            // logged once, until StartRecording clears the flag.
            _recordingFailed = true;
            Log::Error("the sound recording stopped: " + _recording.Error());
            return;
        }
    }
}

void OpenAlAudioOutput::Advance(double seconds) {
    // Written as a negated comparison so that not-a-number is turned away as well.
    if (!_device->IsLoopback() || !(seconds > 0.0)) return;
    _pendingFrames += seconds * _device->SampleRate();
    auto frames = static_cast<std::size_t>(_pendingFrames);
    // The fraction of a frame carries over, so rounding does not add up to drift. At 44100 Hz,
    // 0.125 s is 5512.5 frames: the first call mixes 5512, in five full blocks and one of 392, and
    // the next mixes 5513.
    _pendingFrames -= static_cast<double>(frames);
    while (frames > 0) {
        const std::size_t count = std::min(frames, kMixFrames);
        Render({_mix.data(), 2 * count});
        frames -= count;
    }
}

bool OpenAlAudioOutput::StartRecording(const std::string& path, std::string& error) {
    if (!_device->IsLoopback()) {
        error = "only the loopback output records";
        return false;
    }
    if (_recording.IsOpen()) {
        error = "a recording is already running";
        return false;
    }
    if (!_recording.Open(path, _device->SampleRate(), 2, error)) return false;
    _recordingFailed = false;
    // Render steps through the mix by this buffer's size, so it has to be sized before the first
    // block is recorded.
    _recorded.resize(2 * kMixFrames);
    return true;
}

bool OpenAlAudioOutput::StopRecording(std::string& error) { return _recording.Finish(error); }

int OpenAlAudioOutput::SampleRate() const { return _device->SampleRate(); }

int OpenAlAudioOutput::VoicesHeard() const {
    // Counts claimed slots, including those whose sound has run out before the game ended the
    // voice.
    return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.voice != 0; }));
}

std::size_t OpenAlAudioOutput::UploadedClips() const { return _buffers->Size(); }

}  // namespace engine
