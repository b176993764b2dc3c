#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The animation state of a model: named parameters the game writes, and per layer of its controller the state it
// plays, cross-fades between states, layer weights and hand inverse-kinematics goals. Nothing is drawn from it
// headless; the renderer reads it.
//
// It evaluates in the late pass: whatever the frame's Update asked for is advanced by the frame's delta (scaled
// game time times `speed`), transitions of the controller are taken, then OnAnimatorIK is raised so that
// listeners place the hand goals on this frame's targets. A goal's weights last for the pass that sets them.
//
// Disabled (or on an inactive object) it is frozen: nothing advances and Play/CrossFade are ignored, so that a
// dead unit keeps its last pose; parameter, weight and goal writes still land. The state is kept across a
// disable and comes back as it was.
class Animator : public Component {
public:
    // The id of a parameter or state name: the same name always gives the same id, in every run.
    static int32_t StringToHash(std::string_view name);

    // The states it can play. Content sets it; at run time SetController swaps it (a direct write is picked up
    // at the next call). A change restarts every layer in its default state; parameters are kept.
    Ref<AnimatorController> controller;
    float speed = 1.0f;  // multiplies the pace of every state and transition, >= 0 (below 0 counts as 0)

    void SetController(AnimatorController* newController);
    AnimatorController* GetController() const { return controller.Get(); }

    void SetBool(int32_t id, bool value) { Write(id, Kind::Bool, value ? 1.0f : 0.0f); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int32_t id) const { return Read(id, Kind::Bool) != 0.0f; }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetFloat(int32_t id, float value) { Write(id, Kind::Float, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int32_t id) const { return Read(id, Kind::Float); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetInteger(int32_t id, int32_t value) { Write(id, Kind::Integer, static_cast<float>(value)); }
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    int32_t GetInteger(int32_t id) const { return static_cast<int32_t>(Read(id, Kind::Integer)); }
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // A trigger stays set until a transition that tests it starts (which uses it up) or it is reset.
    void SetTrigger(int32_t id) { Write(id, Kind::Trigger, 1.0f); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id) { Write(id, Kind::Trigger, 0.0f); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int32_t id) const { return Read(id, Kind::Trigger) != 0.0f; }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    // Switches the layer to the state at once, at the given normalized time; a running transition is dropped.
    // layer -1: the first layer that has the state. An unknown state or layer is warned about once per animator
    // and changes nothing.
    void Play(int32_t stateId, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Blends to the state over a fraction of the length of the state being left (0: a switch at once). The
    // target starts at normalizedTimeOffset. A cross-fade to the state a running transition already heads for
    // is ignored; one to the current state restarts it through a transition. A running transition is
    // interrupted: the state it was heading for becomes the one being left.
    void CrossFade(int32_t stateId, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same with the duration and the offset in seconds.
    void CrossFadeInFixedTime(int32_t stateId, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    int LayerCount() const;
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    // During a transition the current state is the one being left; it becomes the next one when the
    // transition completes. Out-of-range layers give a default-made (invalid) value.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    // The name of the current state; empty when there is none.
    std::string_view CurrentStateName(int layer) const;
    int32_t CurrentStateId(int layer) const { return GetCurrentStateInfo(layer).nameHash; }
    bool IsInTransition(int layer) const;
    // 0 .. 1 through the running transition; 0 when there is none.
    float TransitionProgress(int layer) const;

    // Clamped to 0 .. 1. Out-of-range layers: the write is ignored, the read gives 0.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Goals in world space; weights 0 .. 1 (clamped) say how far the hand is pulled to the goal.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    // The inverse-kinematics pass, once per evaluation after the states advanced.
    Event<> OnAnimatorIK;

    void LateUpdate() override;

private:
    enum class Kind : uint8_t { Bool, Float, Integer, Trigger };
    struct Parameter {
        int32_t id;
        Kind kind;
        float value;
    };
    // One layer of the bound controller as it plays: indices into the controller layer's states.
    struct LayerPlay {
        int current = -1;
        float currentTime = 0.0f;  // normalized
        int next = -1;             // -1: no transition
        float nextTime = 0.0f;
        float transitionDuration = 0.0f;  // seconds
        float transitionElapsed = 0.0f;
        float weight = 1.0f;
    };
    struct IKGoalState {
        Vector3 position = Vector3::zero();
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    // A parameter is created on its first write; later writes reuse its slot, so steady frames allocate nothing.
    void Write(int32_t id, Kind kind, float value);
    // An unknown parameter, or one of another kind, reads as zero.
    float Read(int32_t id, Kind kind) const;
    Parameter* FindParameter(int32_t id);

    // The layers follow `controller`: rebuilt when it changed (or died) since they were built.
    void EnsureBound() const;
    void Bind(AnimatorController* target) const;
    const AnimatorState& StateOf(int layer, int index) const;
    // Layer and state index of a request, or false after warning once.
    bool Resolve(int32_t stateId, std::string_view stateName, int& layer, int& index) const;
    void StartTransition(int layer, int target, float durationSeconds, float targetTime);
    void RequestCrossFade(int32_t stateId, std::string_view stateName, float duration, bool fixed, int layer,
                          float offset);
    void RequestPlay(int32_t stateId, std::string_view stateName, int layer, float normalizedTime);
    void Advance(float dt);
    void TakeTransitions(int layer);
    bool Holds(const AnimatorCondition& condition);

    IKGoalState& Goal(AvatarIKGoal goal) { return _goals[static_cast<int>(goal)]; }
    const IKGoalState& Goal(AvatarIKGoal goal) const { return _goals[static_cast<int>(goal)]; }

    std::vector<Parameter> _parameters;
    mutable Ref<AnimatorController> _bound;
    mutable std::vector<LayerPlay> _layers;
    mutable bool _warned = false;
    std::array<IKGoalState, kAvatarIKGoalCount> _goals{};
};

}  // namespace engine
