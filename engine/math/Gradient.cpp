/*
 * Evaluates a gradient by running one shared search over the colour keys and again over the alpha
 * keys, then lists the fields of the three structs by name for the type registry.
 */
#include "engine/math/Gradient.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {
// The keys' value at `time`, without sorting them: a gradient is evaluated every time a bar changes.
template <typename Key, typename Value, typename ValueOf, typename Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value none, ValueOf valueOf, Lerp lerp) {
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& key : keys) {
        // On equal times below takes the last listed key and above the first, which makes the hard
        // edge; exactly at the edge the last listed wins.
        if (key.time <= time && (below == nullptr || key.time >= below->time)) below = &key;
        if (key.time >= time && (above == nullptr || key.time < above->time)) above = &key;
    }
    if (below == nullptr) return above != nullptr ? valueOf(*above) : none;
    // Equal times must return here, or the division below would be by zero.
    if (above == nullptr || above->time == below->time) return valueOf(*below);
    // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
    return lerp(valueOf(*below), valueOf(*above), (time - below->time) / (above->time - below->time));
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color color = Sample(
        colorKeys, time, Color::white(), [](const GradientColorKey& key) { return key.color; },
        [](Color from, Color to, float t) { return Color::Lerp(from, to, t); });
    // Replaces whatever alpha the colour keys carried.
    color.a = Sample(
        alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float from, float to, float t) { return Mathf::LerpUnclamped(from, to, t); });
    return color;
}

RANKFIRE_RECORD(GradientColorKey) { t.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time); }
RANKFIRE_RECORD(GradientAlphaKey) { t.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time); }
RANKFIRE_RECORD(Gradient) { t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys); }

}  // namespace engine
