#include "engine/animation/Animator.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::Write(int32_t id, Kind kind, float value) {
    for (Parameter& p : _parameters)
        if (p.id == id) {
            p.kind = kind;
            p.value = value;
            return;
        }
    _parameters.push_back({id, kind, value});
}

float Animator::Read(int32_t id, Kind kind) const {
    for (const Parameter& p : _parameters)
        if (p.id == id) return p.kind == kind ? p.value : 0.0f;
    return 0.0f;
}

RANKFIRE_COMPONENT(Animator) {}

}  // namespace engine
