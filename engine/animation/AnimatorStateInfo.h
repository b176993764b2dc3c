#pragma once
#include <cstdint>

namespace engine {

// Where one layer of an animator stands in a state. A default-made value (length 0) means "no state".
struct AnimatorStateInfo {
    int32_t nameHash = 0;         // Animator::StringToHash of the state's name
    float normalizedTime = 0.0f;  // plays completed plus the fraction of the current one; grows past 1
    float length = 0.0f;          // seconds of one play at speed 1
    float speed = 0.0f;           // the state's own speed multiplier
    bool loop = false;

    bool IsValid() const { return length > 0.0f; }
    bool Is(int32_t stateId) const { return IsValid() && nameHash == stateId; }
};

}  // namespace engine
