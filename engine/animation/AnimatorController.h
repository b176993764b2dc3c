#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// How a transition condition compares its parameter. If and IfNot read bools and triggers; Greater and Less
// floats and integers; Equals and NotEqual integers.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  // for the comparing modes

    int32_t parameterId = 0;  // derived: Animator::StringToHash(parameter)
};

// Leaves the state it belongs to for `to` once its exit time has passed (when it has one) and every condition
// holds. Triggers named by the conditions are used up when the transition starts.
struct AnimatorTransition {
    std::string to;
    float duration = 0.1f;  // a fraction of the length of the state being left, or seconds when fixedDuration
    bool fixedDuration = false;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the state being left, >= 0
    std::vector<AnimatorCondition> conditions;

    int toIndex = -1;  // derived: the index of `to` among the layer's states
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one play at speed 1, > 0
    bool loop = false;
    float speed = 1.0f;  // multiplies the animator's speed, >= 0
    std::vector<AnimatorTransition> transitions;

    int32_t id = 0;  // derived: Animator::StringToHash(name)
};

struct AnimatorLayer {
    std::string name;
    // Where the layer starts; empty means its first state.
    std::string defaultState;
    float defaultWeight = 1.0f;  // 0..1
    std::vector<AnimatorState> states;

    int defaultIndex = 0;  // derived
};

// The states an animator can be in, per layer, with their lengths and the transitions between them. Swapped on
// a live animator to change everything it can play (a dance at the end of a level). Build it before animators
// take it and leave its layers and states be afterwards: they keep indices into them.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorLayer> layers;

    // Builders for code and tests; content files fill `layers`. A state goes to the last layer added; the
    // reference returned holds until the next state is added to that layer.
    AnimatorController& AddLayer(std::string name, float defaultWeight = 1.0f, std::string defaultState = "");
    AnimatorState& AddState(std::string name, float length, bool loop = false, float speed = 1.0f);

    // Checks the layers and computes what is derived from them (ids, indices). Returns every problem, each
    // naming the layer, state or transition at fault; the controller is usable only when there is none.
    // Content files are checked as they load; animators prepare what code built when they take it.
    std::vector<std::string> Prepare();

    int LayerCount() const { return static_cast<int>(layers.size()); }
    // -1 when the layer does not exist or has no such state.
    int FindState(int layer, int32_t stateId) const;
    int FindLayer(std::string_view name) const;
};

}  // namespace engine
