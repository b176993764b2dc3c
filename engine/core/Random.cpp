#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
Random::State& Current() {
    static Random::State state{123456789u, 362436069u, 521288629u, 88675123u};
    return state;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    // Spread the seed over the four words with a Knuth multiplicative step; xorshift must not be all zero.
    State s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
    Current() = s;
}

uint32_t Random::NextUInt() {
    State& s = Current();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
    return s.w;
}

Vector2 Random::InsideUnitCircle() {
    // The square root of the radius spreads the points evenly over the area rather than crowding the centre.
    constexpr float kTwoPi = 6.28318530718f;
    const float angle = Value() * kTwoPi;
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::InsideUnitSphere() {
    // A direction even over the sphere (uniform height, uniform angle), then the cube root of the radius so that
    // the points spread evenly through the volume.
    constexpr float kTwoPi = 6.28318530718f;
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * kTwoPi;
    const float radius = std::cbrt(Value());
    const float ring = std::sqrt(1.0f - z * z);
    return {radius * ring * std::cos(angle), radius * ring * std::sin(angle), radius * z};
}

float Random::Value() {
    // 23 bits over 2^23 - 1 steps: exact in a float, and both 0 and 1 are reachable.
    constexpr uint32_t kSteps = (1u << 23) - 1u;
    return static_cast<float>(NextUInt() & kSteps) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
    // The ends are returned exactly: a + (b - a) * 1 need not round back to b.
    const float v = Value();
    if (v >= 1.0f) return b;
    const float span = b - a;
    if (std::isfinite(span)) return a + span * v;
    // b - a overflows when the range spans most of the floats; the weighted form stays finite and in range.
    return a * (1.0f - v) + b * v;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // In unsigned arithmetic: the span of a wide range does not fit in an int.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    return static_cast<int>(static_cast<uint32_t>(minInclusive) + NextUInt() % span);
}

Random::State Random::GetState() { return Current(); }
void Random::SetState(State state) { Current() = state; }

}  // namespace engine
