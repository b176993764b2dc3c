/*
 * Plays the states of a controller, one LayerPlay per layer, and steers them by parameters,
 * explicit requests and the controller's own transitions. Public calls pass through EnsureBound
 * before they touch _layers, because the layers are built lazily from `controller` and rebuilt
 * when it changes. Play and CrossFade share Resolve, which turns an id into a layer and state
 * index; cross-fades and automatic transitions then meet in StartTransition. LateUpdate moves time
 * forward through Advance, which may take a transition, and only then raises the event for hand
 * goals. An empty _layers stands for no controller or a refused one, and nothing plays then.
 */
#include "engine/animation/Animator.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The result is the 32-bit hash reinterpreted as signed, so ids may well be negative: "a" hashes
// to 3826002220 and comes back as -468965076. No id value is reserved; the -1 used elsewhere marks
// an index, not an id.
int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give other ids there.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// Parameters

void Animator::Write(int32_t id, Kind kind, float value) {
    if (Parameter* p = FindParameter(id)) {
        // The last write decides the kind. After SetFloat on an id that held a bool, GetBool reads
        // false until SetBool writes it again.
        p->kind = kind;
        p->value = value;
        return;
    }
    _parameters.push_back({id, kind, value});
}

float Animator::Read(int32_t id, Kind kind) const {
    for (const Parameter& p : _parameters)
        if (p.id == id) return p.kind == kind ? p.value : 0.0f;
    return 0.0f;
}

// The pointer leads into _parameters and holds only until Write appends a new parameter.
Animator::Parameter* Animator::FindParameter(int32_t id) {
    for (Parameter& p : _parameters)
        if (p.id == id) return &p;
    return nullptr;
}

// Controller

void Animator::SetController(AnimatorController* newController) {
    // Setting the controller that is already bound changes nothing: EnsureBound sees the same
    // pointer and the layers play on.
    controller = newController;
    EnsureBound();
}

void Animator::EnsureBound() const {
    AnimatorController* wanted = controller.Get();
    // A null target counts as up to date only when no layers are left. If the bound controller
    // died, both sides are null while _layers still describes it, so Bind has to run to clear
    // them.
    if (wanted == _bound.Get() && (wanted != nullptr || _layers.empty())) return;
    Bind(wanted);
}

void Animator::Bind(AnimatorController* target) const {
    _layers.clear();
    // Recorded before the check below, so that a refused controller is still the bound one.
    // EnsureBound then returns early and the error is logged once per binding, not at every call.
    _bound = target;
    // Each binding may warn about one missing state again.
    _warned = false;
    if (target == nullptr) return;
    // Content was checked as it loaded; this catches controllers built in code.
    const std::vector<std::string> problems = target->Prepare();
    if (!problems.empty()) {
        std::string text;
        for (const std::string& p : problems) text += (text.empty() ? "" : "; ") + p;
        Log::Error("Animator on " + GetName() + ": the controller \"" + target->GetName() +
                   "\" cannot be played: " + text);
        return;
    }
    // The list was cleared above, so every layer starts default-made, with no transition and time
    // 0. Prepare must have run by now, since it computes defaultIndex.
    _layers.resize(target->layers.size());
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        _layers[l].current = target->layers[l].defaultIndex;
        _layers[l].weight = target->layers[l].defaultWeight;
    }
}

// Nothing is checked here: the caller has run EnsureBound and passes a layer within _layers and an
// index that is not -1.
const AnimatorState& Animator::StateOf(int layer, int index) const { return _bound->layers[layer].states[index]; }

// `layer` goes in as a wish and comes out as an answer: a negative value is replaced by the first
// layer that has the state. On failure it stays negative, which the warning text relies on.
bool Animator::Resolve(int32_t stateId, std::string_view stateName, int& layer, int& index) const {
    EnsureBound();
    AnimatorController* c = _bound.Get();
    index = -1;
    if (c != nullptr && !_layers.empty()) {
        if (layer < 0) {
            for (int l = 0; l < static_cast<int>(_layers.size()) && index < 0; ++l)
                if ((index = c->FindState(l, stateId)) >= 0) layer = l;
        } else if (layer < static_cast<int>(_layers.size())) {
            // A layer past the end skips both branches and leaves index at -1, so it ends in the
            // same warning as an unknown state.
            index = c->FindState(layer, stateId);
        }
    }
    if (index >= 0) return true;
    // Once per animator: a missing state is a content mistake, and attacks ask for theirs ten times a second.
    if (!_warned) {
        _warned = true;
        const std::string state =
            stateName.empty() ? "with id " + std::to_string(stateId) : "\"" + std::string(stateName) + "\"";
        const std::string where = layer < 0 ? "on any layer" : "on layer " + std::to_string(layer);
        const std::string why =
            c == nullptr ? " (it has no controller)" : " of the controller \"" + c->GetName() + "\"";
        Log::Warning("Animator on " + GetName() + ": no state " + state + " " + where + why);
    }
    return false;
}

// States

void Animator::RequestPlay(int32_t stateId, std::string_view stateName, int layer, float normalizedTime) {
    // Tested before Resolve, so a frozen animator does not spend its single warning on a request
    // it ignores anyway.
    if (!IsActiveAndEnabled()) return;
    int index = -1;
    if (!Resolve(stateId, stateName, layer, index)) return;
    LayerPlay& play = _layers[layer];
    play.current = index;
    play.currentTime = normalizedTime;
    play.next = -1;
}

void Animator::RequestCrossFade(int32_t stateId, std::string_view stateName, float duration, bool fixed, int layer,
                                float offset) {
    if (!IsActiveAndEnabled()) return;
    int index = -1;
    if (!Resolve(stateId, stateName, layer, index)) return;
    const LayerPlay& play = _layers[layer];
    // Without this, a caller that repeats its request every frame would restart the blend each
    // time and it would never finish.
    if (play.next == index) return;
    // StartTransition promotes a pending target to current, so the fraction must be taken of that
    // state's length, not of the one already fading out.
    const int leaving = play.next >= 0 ? play.next : play.current;
    // With a fraction of 0.25 and a state of 2 seconds, the blend lasts 0.5 seconds. A fixed
    // offset goes the other way: 0.3 seconds into a target of 1.5 seconds is normalized time 0.2.
    const float seconds = fixed ? duration : duration * StateOf(layer, leaving).length;
    const float targetTime = fixed ? offset / StateOf(layer, index).length : offset;
    StartTransition(layer, index, seconds, targetTime);
}

void Animator::StartTransition(int layer, int target, float durationSeconds, float targetTime) {
    LayerPlay& play = _layers[layer];
    // Only two states are ever blended, so an interrupted transition ends here: its target takes
    // over as current at the time it had reached.
    if (play.next >= 0) {
        play.current = play.next;
        play.currentTime = play.nextTime;
        play.next = -1;
    }
    // Written as a negation so that NaN also switches at once. It keeps the rule that
    // transitionDuration is above 0 whenever `next` is set, which TransitionProgress divides by.
    if (!(durationSeconds > 0.0f)) {
        play.current = target;
        play.currentTime = targetTime;
        return;
    }
    play.next = target;
    play.nextTime = targetTime;
    play.transitionDuration = durationSeconds;
    play.transitionElapsed = 0.0f;
}

void Animator::Play(int32_t stateId, int layer, float normalizedTime) {
    RequestPlay(stateId, {}, layer, normalizedTime);
}
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    RequestPlay(StringToHash(stateName), stateName, layer, normalizedTime);
}
void Animator::CrossFade(int32_t stateId, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    RequestCrossFade(stateId, {}, normalizedTransitionDuration, false, layer, normalizedTimeOffset);
}
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    RequestCrossFade(StringToHash(stateName), stateName, normalizedTransitionDuration, false, layer,
                     normalizedTimeOffset);
}
void Animator::CrossFadeInFixedTime(int32_t stateId, float fixedTransitionDuration, int layer, float fixedTimeOffset) {
    RequestCrossFade(stateId, {}, fixedTransitionDuration, true, layer, fixedTimeOffset);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    RequestCrossFade(StringToHash(stateName), stateName, fixedTransitionDuration, true, layer, fixedTimeOffset);
}

int Animator::LayerCount() const {
    EnsureBound();
    return static_cast<int>(_layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    EnsureBound();
    return _layers.empty() ? -1 : _bound->FindLayer(layerName);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    // LayerCount must come before any use of _layers, as it is what rebinds after a changed
    // controller.
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerPlay& play = _layers[layer];
    const AnimatorState& s = StateOf(layer, play.current);
    return {s.id, play.currentTime, s.length, s.speed, s.loop};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || _layers[layer].next < 0) return {};
    const LayerPlay& play = _layers[layer];
    const AnimatorState& s = StateOf(layer, play.next);
    return {s.id, play.nextTime, s.length, s.speed, s.loop};
}

std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    // The view points into the controller's own name string, so it lasts no longer than that
    // string does.
    return StateOf(layer, _layers[layer].current).name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[layer].next >= 0;
}

float Animator::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const LayerPlay& play = _layers[layer];
    // Elapsed time is already scaled by `speed`: 0.1 of a 0.25 second blend gives 0.4.
    return Mathf::Clamp01(play.transitionElapsed / play.transitionDuration);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) return;
    // The weight belongs to the binding: a new controller puts its own defaultWeight back.
    _layers[layer].weight = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return _layers[layer].weight;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = Mathf::Clamp01(weight);
}

// Evaluation

void Animator::LateUpdate() {
    // The order matters: listeners of the event see the states of this frame, and weights they set
    // survive until the next pass. Weights set earlier in the frame are cleared before the event;
    // positions and rotations stay.
    Advance(Time::deltaTime());
    // Goals hold for the pass that sets them: a hand nobody places this frame goes back to its own pose.
    for (IKGoalState& goal : _goals) goal.positionWeight = goal.rotationWeight = 0.0f;
    OnAnimatorIK.Invoke();
}

void Animator::Advance(float dt) {
    EnsureBound();
    const float step = dt * Mathf::Max(0.0f, speed);
    for (int l = 0; l < static_cast<int>(_layers.size()); ++l) {
        LayerPlay& play = _layers[l];
        const AnimatorState& current = StateOf(l, play.current);
        // Normalized time is not wrapped, not even for looping states, so an exit time of 2.5
        // waits for two and a half plays. With dt 0.02 and `speed` 1.5 the step is 0.03; a state
        // of speed 2 and length 1.5 moves by 0.04. Prepare has ensured that length is above 0.
        play.currentTime += step * current.speed / current.length;
        if (play.next < 0) {
            // Conditions are looked at only while no blend runs, so a trigger set during one
            // waits. A transition taken here starts to advance at the next call.
            TakeTransitions(l);
            continue;
        }
        const AnimatorState& next = StateOf(l, play.next);
        play.nextTime += step * next.speed / next.length;
        // The blend runs at the animator's pace; the speeds of the two states do not shorten it.
        play.transitionElapsed += step;
        if (play.transitionElapsed >= play.transitionDuration) {
            play.current = play.next;
            play.currentTime = play.nextTime;
            play.next = -1;
        }
    }
}

void Animator::TakeTransitions(int layer) {
    LayerPlay& play = _layers[layer];
    const AnimatorState& from = StateOf(layer, play.current);
    for (const AnimatorTransition& t : from.transitions) {
        // The exit time is a threshold, not a moment: once passed it stays passed, and the
        // conditions may come true at any time later.
        if (t.toIndex < 0 || (t.hasExitTime && play.currentTime < t.exitTime)) continue;
        bool holds = true;
        // With no conditions this stays true, so the exit time alone decides.
        for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
        if (!holds) continue;
        // Triggers are used up only after the whole transition holds; a rejected one leaves them
        // set. Parameters are shared by all layers, which run in ascending order, so a trigger
        // spent on layer 0 is already down when layer 1 looks at it.
        for (const AnimatorCondition& c : t.conditions)
            if (Parameter* p = FindParameter(c.parameterId); p && p->kind == Kind::Trigger) p->value = 0.0f;
        StartTransition(layer, t.toIndex, t.fixedDuration ? t.duration : t.duration * from.length, 0.0f);
        // The first transition in list order wins, and a layer takes at most one per call.
        return;
    }
}

bool Animator::Holds(const AnimatorCondition& condition) {
    const Parameter* p = FindParameter(condition.parameterId);
    // The kind is ignored here, unlike in Read. A parameter never written counts as 0, so IfNot
    // holds for it, and so does Less with a threshold above 0.
    const float value = p ? p->value : 0.0f;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value != 0.0f;
        case AnimatorConditionMode::IfNot:
            return value == 0.0f;
        case AnimatorConditionMode::Greater:
            return value > condition.threshold;
        case AnimatorConditionMode::Less:
            return value < condition.threshold;
        case AnimatorConditionMode::Equals:
            return value == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

// Only these two are registered. The layers follow from `controller` at the next EnsureBound.
RANKFIRE_COMPONENT(Animator) { t.Field("controller", &Animator::controller).Field("speed", &Animator::speed); }

}  // namespace engine
