#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine {

// A particle emitter, headless-first: what it would show is kept as numbers the renderer (and tests) read.
// Particles are born at `rateOverTime` while it plays and live `startLifetime` seconds, so an effect stays
// visible for a while after it stops emitting. Time is the game's (scaled), advanced at the start of each
// frame. Only an active and enabled effect plays; disabling or deactivating it stops and clears it, so that
// switching its object off and on restarts an effect that plays on awake.
class ParticleEffect : public Component {
public:
    float duration = 5.0f;       // seconds of one cycle, >= 0
    bool looping = true;         // false: stops emitting by itself after `duration`
    bool playOnAwake = true;     // plays each time the effect is enabled
    float startLifetime = 1.0f;  // seconds each particle lives, >= 0
    float rateOverTime = 10.0f;  // particles born per second while playing, >= 0

    // Starts a cycle from its beginning; an effect already playing goes on undisturbed.
    void Play();
    // Stops emitting; the live particles die out over their lifetime.
    void Stop();
    // Removes the live particles at once; a playing effect goes on emitting.
    void Clear();

    // Emitting.
    bool IsPlaying() const { return _playing; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return _playing || LiveSpan() > 0.0f; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _cycleTime; }
    // Particles alive now.
    int ParticleCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;

    // A stretch of time during which particles were born, as ages: seconds since it began and since it ended
    // (0 while it goes on). A particle of age a is alive while a < startLifetime.
    struct Emission {
        float startAge = 0.0f;
        float endAge = 0.0f;
    };
    // Stop and Play within one lifetime leave several stretches alive; more than this many merges the oldest.
    static constexpr int kMaxEmissions = 4;

    void Advance(float dt);
    void OpenEmission();
    void CloseEmission(float endAge);
    // Seconds of birth time whose particles are still alive, summed over the stretches.
    float LiveSpan() const;

    std::array<Emission, kMaxEmissions> _emissions{};
    int _emissionCount = 0;
    float _cycleTime = 0.0f;
    bool _playing = false;
    bool _listed = false;  // in the effects system's list of effects to advance
};

}  // namespace engine
