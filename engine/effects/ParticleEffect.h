#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle as it looks now: where, how wide (metres) and in what colour. Laid out as the billboard
// pass reads it, so a buffer of them goes to the GPU as it is.
struct Particle {
    Vector3 position;
    float size = 0.0f;
    Color color;
    float glow = 0.0f;  // its effect's
};

// A particle emitter. Particles are born at `rateOverTime` while it plays and live `startLifetime` seconds, so an
// effect stays visible for a while after it stops emitting. Time is the game's (scaled), advanced at the start of
// each frame. Only an active and enabled effect plays; disabling or deactivating it stops and clears it, so that
// switching its object off and on restarts an effect that plays on awake.
// Particles keep no state of their own: particle k of an emission stretch is born (k + 1) / rate seconds after
// the stretch began, so its age is known, and a hash of (effect, stretch, k) gives its direction and speed; from
// these its position, size and colour now follow. They fly from the effect where it is now, in its own frame.
class ParticleEffect : public Component {
public:
    float duration = 5.0f;       // seconds of one cycle, >= 0
    bool looping = true;         // false: stops emitting by itself after `duration`
    bool playOnAwake = true;     // plays each time the effect is enabled
    float startLifetime = 1.0f;  // seconds each particle lives, >= 0
    float rateOverTime = 10.0f;  // particles born per second while playing, >= 0

    // The look: colour and size go from their start to their end values over each particle's life.
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.2f;   // metres across, >= 0
    float endSize = 0.2f;     // metres across, >= 0
    float startSpeed = 2.0f;  // metres per second of the fastest; each particle gets between half and all of it
    float coneAngle = 25.0f;  // degrees, 0..180: how far from the object's up axis particles leave (180: all round)
    float gravity = 0.0f;     // metres per second squared, pulling down
    float drag = 0.0f;        // per second, >= 0: how fast particles lose their launch speed
    float glow = 0.0f;        // 0..1: 0 covers what is behind (smoke), 1 adds its light to it (sparks, fire)

    // Starts a cycle from its beginning; an effect already playing goes on undisturbed.
    void Play();
    // Stops emitting; the live particles die out over their lifetime.
    void Stop();
    // Removes the live particles at once; a playing effect goes on emitting.
    void Clear();

    // Emitting.
    bool IsPlaying() const { return _playing; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return _playing || ParticleCount() > 0; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _cycleTime; }
    // Particles alive now.
    int ParticleCount() const;
    // The live particles as they are now, oldest stretch first, written into `out` up to its size (the rest are
    // left out); returns how many were written. Allocates nothing.
    std::size_t GetParticles(std::span<Particle> out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;

    // A stretch of time during which particles were born, as ages: seconds since it began and since it ended
    // (0 while it goes on). A particle of age a is alive while a < startLifetime. Its serial tells the particles
    // of one play from those of the next, so that each burst scatters its own way.
    struct Emission {
        float startAge = 0.0f;
        float endAge = 0.0f;
        std::uint32_t serial = 0;
    };
    // The birth numbers (1-based: number j is born j / rate seconds into the stretch) of its live particles;
    // empty when first > last.
    struct Births {
        std::int64_t first = 1;
        std::int64_t last = 0;
    };
    // Stop and Play within one lifetime leave several stretches alive; more than this many merges the oldest.
    static constexpr int kMaxEmissions = 4;

    void Advance(float dt);
    void OpenEmission();
    void CloseEmission(float endAge);
    Births LiveBirths(const Emission& emission) const;
    Particle Look(const Emission& emission, std::int64_t birth, Vector3 origin, Quaternion frame) const;

    std::array<Emission, kMaxEmissions> _emissions{};
    int _emissionCount = 0;
    std::uint32_t _nextSerial = 0;
    float _cycleTime = 0.0f;
    bool _playing = false;
    bool _listed = false;  // in the effects system's list of effects to advance
};

}  // namespace engine
