#include "engine/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Birth times are compared with ages in steps of 1 / rate; a hair of slack keeps 10 per second over 0.3 s at 3
// particles rather than a float-rounded 2.
constexpr double kSlack = 1e-4;

// 64 well-mixed bits from any 64 (the finaliser of splitmix64).
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A fraction in [0, 1) from `width` of the bits, from bit `shift` up.
float Fraction(std::uint64_t bits, int shift, int width) {
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    return static_cast<float>((bits >> shift) & mask) / static_cast<float>(mask + 1);
}

}  // namespace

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
    std::int64_t count = 0;
    for (int i = 0; i < _emissionCount; ++i) {
        const Births births = LiveBirths(_emissions[i]);
        count += std::max<std::int64_t>(0, births.last - births.first + 1);
    }
    return static_cast<int>(count);
}

std::size_t ParticleEffect::GetParticles(std::span<Particle> out) const {
    std::size_t written = 0;
    if (out.empty()) return written;
    const Vector3 origin = GetTransform().Position();
    const Quaternion frame = GetTransform().Rotation();
    for (int i = 0; i < _emissionCount; ++i) {
        const Births births = LiveBirths(_emissions[i]);
        for (std::int64_t birth = births.first; birth <= births.last; ++birth) {
            if (written == out.size()) return written;
            out[written++] = Look(_emissions[i], birth, origin, frame);
        }
    }
    return written;
}

ParticleEffect::Births ParticleEffect::LiveBirths(const Emission& emission) const {
    const double rate = Mathf::Max(0.0f, rateOverTime);
    if (rate == 0.0) return {};
    const double life = Mathf::Max(0.0f, startLifetime);
    Births births;
    // Born by now, and before the stretch ended: birth / rate <= startAge - endAge.
    births.last = static_cast<std::int64_t>(std::floor(rate * (emission.startAge - emission.endAge) + kSlack));
    // Still young: startAge - birth / rate < life.
    births.first = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::floor(rate * (emission.startAge - life) + kSlack)) + 1);
    return births;
}

Particle ParticleEffect::Look(const Emission& emission, std::int64_t birth, Vector3 origin, Quaternion frame) const {
    const float age = emission.startAge - static_cast<float>(birth / static_cast<double>(rateOverTime));
    const float life = Mathf::Max(0.0f, startLifetime);
    const float lived = life > 0.0f ? Mathf::Clamp01(age / life) : 1.0f;
    const std::uint64_t bits =
        Mix(Mix(Mix(static_cast<std::uint64_t>(GetInstanceID())) ^ emission.serial) ^ static_cast<std::uint64_t>(birth));
    // Uniform over the cap of the cone: the cosine of the angle from the up axis is drawn evenly.
    const float cosLimit = Mathf::Cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f));
    const float cosTheta = 1.0f - Fraction(bits, 0, 24) * (1.0f - cosLimit);
    const float sinTheta = std::sqrt(Mathf::Max(0.0f, 1.0f - cosTheta * cosTheta));
    float sinPhi = 0.0f, cosPhi = 0.0f;
    Mathf::SinCos(Fraction(bits, 24, 24) * 360.0f, sinPhi, cosPhi);
    const Vector3 direction = frame * Vector3{sinTheta * cosPhi, cosTheta, sinTheta * sinPhi};
    const float speed = startSpeed * (0.5f + 0.5f * Fraction(bits, 48, 16));
    // With drag the launch speed decays as e^(-drag t); the distance it carries is its integral.
    const float carried = drag > 0.0f ? (1.0f - std::exp(-drag * age)) / drag : age;
    Particle p;
    p.position = origin + direction * (speed * carried) + Vector3::down() * (0.5f * gravity * age * age);
    p.size = Mathf::Max(0.0f, Mathf::Lerp(startSize, endSize, lived));
    p.color = Color::Lerp(startColor, endColor, lived);
    p.glow = Mathf::Clamp01(glow);
    return p;
}

void ParticleEffect::OnEnable() {
    // The system is made with the first effect, as the level loads, not at the first hit in the middle of a fight.
    EffectsSystem::Get();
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
    _emissions[_emissionCount++] = {0.0f, 0.0f, _nextSerial++};
}

void ParticleEffect::CloseEmission(float endAge) {
    if (_emissionCount > 0) _emissions[_emissionCount - 1].endAge = endAge;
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
    // A stretch that has ended with no particle left alive has none to come either: it is gone.
    int kept = 0;
    for (int i = 0; i < _emissionCount; ++i) {
        const bool open = _playing && i == _emissionCount - 1;
        const Births births = LiveBirths(_emissions[i]);
        if (open || births.first <= births.last) _emissions[kept++] = _emissions[i];
    }
    _emissionCount = kept;
}

RANKFIRE_COMPONENT(ParticleEffect) {
    t.Field("duration", &ParticleEffect::duration)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("rateOverTime", &ParticleEffect::rateOverTime)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("coneAngle", &ParticleEffect::coneAngle)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("drag", &ParticleEffect::drag)
        .Field("glow", &ParticleEffect::glow)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
}

}  // namespace engine
