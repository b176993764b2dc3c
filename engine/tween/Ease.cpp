#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Each family is written once, as its In form. Out is In mirrored (played backwards and upside down) and
// InOut is In over the first half then Out over the second, so the three can never drift apart.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float In(Family family, float t) {
    switch (family) {
        case Family::Sine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        // 2^(10t - 10) is 2^-10, not 0, at t = 0; the jump is part of the curve's usual shape.
        case Family::Expo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Family::Circ: return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
        case Family::Back: {
            constexpr float overshoot = 1.70158f;
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        }
        case Family::Elastic: {
            if (t <= 0.0f) return 0.0f;
            constexpr float period = 2.0f * Mathf::PI / 3.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * period);
        }
        case Family::Bounce: return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

float Out(Family family, float t) { return 1.0f - In(family, 1.0f - t); }

float InOut(Family family, float t) {
    return t < 0.5f ? 0.5f * In(family, 2.0f * t) : 1.0f - 0.5f * In(family, 2.0f - 2.0f * t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends whatever rounding the formulas do, so a finished tween sits on its end value.
    if (!(t > 0.0f)) return 0.0f;  // NaN lands at the start as well
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear || ease == Ease::Custom) return t;
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0: return In(family, t);
        case 1: return Out(family, t);
        default: return InOut(family, t);
    }
}

}  // namespace engine
