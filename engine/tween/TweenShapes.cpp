#include "engine/tween/TweenShapes.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine::tweenshapes {

namespace {

// An integer hash with good avalanche: the shake's points come from (seed, index) without any state.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Uniform in [0, 1).
float Unit(uint32_t seed, uint32_t n) {
    return static_cast<float>(Mix(seed ^ Mix(n + 0x9e3779b9u)) >> 8) * (1.0f / 16777216.0f);
}

// Uniform on the sphere.
Vector3 Direction(uint32_t seed, uint32_t n) {
    const float z = Unit(seed, n) * 2.0f - 1.0f;
    float s, c;
    Mathf::SinCos(Unit(seed, n + 1) * 360.0f, s, c);
    const float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * c, r * s, z};
}

// Keeps a direction inside the axes the shake uses, so that a flat shake is not mostly spent on its zero axis.
Vector3 InAxes(Vector3 d, Vector3 mask, Vector3 fallback) {
    const Vector3 kept = Vector3::Scale(d, mask);
    return kept.sqrMagnitude() > 1e-10f ? kept.normalized() : fallback;
}

Vector3 ShakePoint(int j, uint32_t seed, int segments, Vector3 strength, float randomness, bool fadeOut) {
    if (j <= 0 || j >= segments) return Vector3::zero();
    const Vector3 mask{strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                       strength.z != 0.0f ? 1.0f : 0.0f};
    const Vector3 base = InAxes(Direction(seed, 0), mask, Vector3::Normalize(mask));
    // Each point heads roughly opposite the last, turned away from that line by up to `randomness` degrees.
    Vector3 d = (j & 1) ? base : -base;
    const uint32_t n = static_cast<uint32_t>(j) * 4u;
    Vector3 axis = Vector3::Cross(d, Direction(seed, n)).normalized();
    if (axis == Vector3::zero()) axis = Vector3::AnyPerpendicular(d);
    const float angle = (Unit(seed, n + 2) * 2.0f - 1.0f) * Mathf::Clamp(randomness, 0.0f, 180.0f);
    d = InAxes(Quaternion::AngleAxis(angle, axis) * d, mask, d);
    const float fade = fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(segments) : 1.0f;
    return Vector3::Scale(d, strength) * fade;
}

}  // namespace

float JumpHeight(float p, int jumps, float power) {
    if (jumps <= 0) return 0.0f;
    const float u = p * static_cast<float>(jumps);
    const float f = u - std::floor(u);
    return 4.0f * power * f * (1.0f - f);
}

float PunchFactor(float p, int vibrato, float elasticity) {
    if (!(p > 0.0f) || p >= 1.0f) return 0.0f;
    const float swing = Mathf::Sin(360.0f * static_cast<float>(Mathf::Max(1, vibrato)) * p);
    const float shaped = swing < 0.0f ? swing * Mathf::Clamp01(elasticity) : swing;
    return shaped * (1.0f - p);
}

int ShakeSegments(float duration, int vibrato) {
    return Mathf::Max(1, Mathf::RoundToEvenInt(duration * static_cast<float>(Mathf::Max(0, vibrato))));
}

Vector3 ShakeOffset(float p, uint32_t seed, int segments, Vector3 strength, float randomness, bool fadeOut) {
    if (!(p > 0.0f) || p >= 1.0f || segments <= 1) return Vector3::zero();
    const float u = p * static_cast<float>(segments);
    const int j = Mathf::Min(static_cast<int>(u), segments - 1);
    const float f = u - static_cast<float>(j);
    return Vector3::LerpUnclamped(ShakePoint(j, seed, segments, strength, randomness, fadeOut),
                                  ShakePoint(j + 1, seed, segments, strength, randomness, fadeOut), f);
}

}  // namespace engine::tweenshapes
