#include "engine/effects/ParticleEffect.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled() || _playing) return;
    _playing = true;
    _cycleTime = 0.0f;
    OpenEmission();
    EffectsSystem::Get().Add(*this);
}

void ParticleEffect::Stop() {
    if (!_playing) return;
    _playing = false;
    CloseEmission(0.0f);
}

void ParticleEffect::Clear() {
    _emissionCount = 0;
    if (_playing) OpenEmission();
}

int ParticleEffect::ParticleCount() const {
    // A hair of slack so that 10 per second over 0.3 s gives 3, not a float-rounded 2.
    return static_cast<int>(std::floor(Mathf::Max(0.0f, rateOverTime) * LiveSpan() + 1e-4f));
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Stop();
    Clear();
    _cycleTime = 0.0f;
}

void ParticleEffect::OpenEmission() {
    if (_emissionCount == kMaxEmissions) {
        // Merge the two oldest stretches; the gap between them counts as emitting, a small overestimate.
        _emissions[0].endAge = _emissions[1].endAge;
        for (int i = 1; i + 1 < _emissionCount; ++i) _emissions[i] = _emissions[i + 1];
        --_emissionCount;
    }
    _emissions[_emissionCount++] = {};
}

void ParticleEffect::CloseEmission(float endAge) {
    if (_emissionCount > 0) _emissions[_emissionCount - 1].endAge = endAge;
}

float ParticleEffect::LiveSpan() const {
    const float life = Mathf::Max(0.0f, startLifetime);
    float span = 0.0f;
    for (int i = 0; i < _emissionCount; ++i)
        span += Mathf::Max(0.0f, Mathf::Min(_emissions[i].startAge, life) - Mathf::Min(_emissions[i].endAge, life));
    return span;
}

void ParticleEffect::Advance(float dt) {
    for (int i = 0; i < _emissionCount; ++i) {
        _emissions[i].startAge += dt;
        const bool open = _playing && i == _emissionCount - 1;
        if (!open) _emissions[i].endAge += dt;
    }
    if (_playing) {
        _cycleTime += dt;
        if (_cycleTime >= duration) {
            if (looping) {
                _cycleTime = duration > 0.0f ? std::fmod(_cycleTime, duration) : 0.0f;
            } else {
                // It ended part of the way into this step: the last particles are already that old.
                CloseEmission(_cycleTime - duration);
                _playing = false;
                _cycleTime = duration;
            }
        }
    }
    // Stretches whose youngest particle has died are gone.
    const float life = Mathf::Max(0.0f, startLifetime);
    int kept = 0;
    for (int i = 0; i < _emissionCount; ++i) {
        const bool open = _playing && i == _emissionCount - 1;
        if (open || _emissions[i].endAge < life) _emissions[kept++] = _emissions[i];
    }
    _emissionCount = kept;
}

RANKFIRE_COMPONENT(ParticleEffect) {
    t.Field("duration", &ParticleEffect::duration)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("rateOverTime", &ParticleEffect::rateOverTime);
}

}  // namespace engine
