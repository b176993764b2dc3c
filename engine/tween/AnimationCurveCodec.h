#pragma once
// Include where a component or asset registers an AnimationCurve field.
#include <vector>

#include "engine/content/Codec.h"
#include "engine/tween/AnimationCurve.h"

namespace engine::content {

// A curve is written as its keys: [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]. Keys come
// in any order (the curve sorts them); a key leaves out what stays 0.
template <>
struct Codec<engine::AnimationCurve, void> {
    static void Read(const Json& j, engine::AnimationCurve& out, ReadContext& ctx) {
        std::vector<engine::Keyframe> keys;
        const std::size_t errors = ctx.Errors().Count();
        Codec<std::vector<engine::Keyframe>>::Read(j, keys, ctx);
        if (ctx.Errors().Count() == errors) out = engine::AnimationCurve(std::move(keys));
    }
    static Json Write(const engine::AnimationCurve& v, const DumpContext& ctx) {
        return Codec<std::vector<engine::Keyframe>>::Write(v.Keys(), ctx);
    }
    static void Copy(const engine::AnimationCurve& from, engine::AnimationCurve& to, const CloneContext&) { to = from; }
};

}  // namespace engine::content
