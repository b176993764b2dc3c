#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One point of a curve. Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A function of time through keyframes: cubic Hermite between neighbouring keys, using the left key's
// out-tangent and the right key's in-tangent; before the first key and after the last it holds their value.
// Used as a custom tween ease (time 0..1 to progress) and for any designer-drawn response.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends: slow out, slow in.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve with no key.
    float Evaluate(float time) const;

    // Inserts in time order and returns the index the key landed at; a key at an existing time goes after it.
    std::size_t AddKey(Keyframe key);
    void Clear() { _keys.clear(); }
    bool Empty() const { return _keys.empty(); }
    std::size_t Length() const { return _keys.size(); }
    const Keyframe& operator[](std::size_t index) const { return _keys[index]; }
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine

// Content reads a curve as its list of keys (AnimationCurveCodec.h). Declared here so that no file can
// serialise a curve as a record by mistake: without the codec's header it does not compile.
namespace engine::content {
template <typename T, typename Enable>
struct Codec;
template <>
struct Codec<engine::AnimationCurve, void>;
}  // namespace engine::content
