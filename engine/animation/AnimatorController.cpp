/*
 * Validates the layers of a controller, computes the members that playing needs, and registers the
 * types for content. CheckLayers is the core: it turns names into ids and indices and collects
 * every mistake as a Problem with its position. Two paths lead to it: the codec's Read for loaded
 * content, which reports each Problem through nested scopes, and Prepare for controllers about to
 * be bound, which returns them as text. The lookups by state id work only after one of these has
 * run, and edits to the layers call for another Prepare.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"

namespace engine::content {

// The layers of a controller are read as a whole and then checked together (unique names, lengths, transition
// targets), so that a controller with a mistake never loads and the designer learns where the mistake is.
// Declared here, before the registration below instantiates it: nothing else reads a list of layers.
template <>
struct Codec<std::vector<AnimatorLayer>> {
    static void Read(const Json& j, std::vector<AnimatorLayer>& out, ReadContext& ctx);
    static Json Write(const std::vector<AnimatorLayer>& v, const DumpContext& ctx);
    // Derived members refer to states by index and id, not by pointer, so the copy needs no new
    // check.
    static void Copy(const std::vector<AnimatorLayer>& from, std::vector<AnimatorLayer>& to, const CloneContext&) {
        to = from;
    }
};

}  // namespace engine::content

namespace engine {

namespace {

// One thing wrong with a controller, with where it is: indices of -1 mean "not that deep".
struct Problem {
    // CheckLayers sets this in each problem, and both Explain and the codec use it without a test.
    // A deeper index is set only together with the ones above it.
    int layer = -1;
    int state = -1;
    int transition = -1;
    int condition = -1;
    // Borrowed, not owned: string literals are stored here. Null means that the problem concerns
    // the whole element, not one field.
    const char* field = nullptr;
    std::string message;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
std::string Number(float v) {
    // std::to_string writes six decimals: 1.5 comes as "1.500000" and is cut to "1.5", while 2
    // becomes "2." and then "2". The zeros of 100 are kept because the cut stops at the point.
    std::string text = std::to_string(v);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Checks every layer and fills in the derived members; the problems say what to fix.
void CheckLayers(std::vector<AnimatorLayer>& layers, std::vector<Problem>& problems) {
    // The walk goes on after a mistake, so one run reports as much as it can.
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        AnimatorLayer& layer = layers[l];
        // The comparisons here and below are negated so that NaN, for which every comparison is
        // false, is reported too.
        if (!(layer.defaultWeight >= 0.0f && layer.defaultWeight <= 1.0f))
            problems.push_back(
                {l, -1, -1, -1, "defaultWeight", "expected a weight from 0 to 1, got " + Number(layer.defaultWeight)});
        if (layer.states.empty()) {
            problems.push_back({l, -1, -1, -1, "states", "a layer needs at least one state"});
            // There is no state to look up, so defaultIndex is left as it was; the problem just
            // added keeps such a layer from being played.
            continue;
        }
        for (int s = 0; s < static_cast<int>(layer.states.size()); ++s) {
            AnimatorState& state = layer.states[s];
            // Computed before the comparison below, which needs the ids of this state and of the
            // earlier ones.
            state.id = Animator::StringToHash(state.name);
            if (state.name.empty()) problems.push_back({l, s, -1, -1, "name", "a state needs a name"});
            // Animator::Advance divides by the length, so zero must not get through.
            if (!(state.length > 0.0f) || !std::isfinite(state.length))
                problems.push_back(
                    {l, s, -1, -1, "length", "expected a length above 0 seconds, got " + Number(state.length)});
            // Zero is allowed and holds the state at its time; a negative speed would run
            // normalized time backwards, away from any exit time.
            if (!(state.speed >= 0.0f) || !std::isfinite(state.speed))
                problems.push_back(
                    {l, s, -1, -1, "speed", "expected a speed of 0 or more, got " + Number(state.speed)});
            // Looking only at earlier states tests each pair once and puts the blame on the later
            // one. Unnamed states were reported above and are not compared.
            for (int earlier = 0; earlier < s && !state.name.empty(); ++earlier) {
                const AnimatorState& other = layer.states[earlier];
                // The name is tested before the id: equal names also have equal ids and would
                // otherwise get the message about a clash.
                if (other.name == state.name) {
                    problems.push_back({l, s, -1, -1, "name",
                                        "the state " + Quoted(state.name) + " is already state " +
                                            std::to_string(earlier) + " of this layer"});
                    break;
                }
                // Different names can share a 32-bit hash. FindState would then give the first
                // state for both, and the second could not be reached by id.
                if (other.id == state.id) {
                    problems.push_back({l, s, -1, -1, "name",
                                        "the names " + Quoted(other.name) + " and " + Quoted(state.name) +
                                            " have the same id; rename one"});
                    break;
                }
            }
        }
        // Without a named default the first state is the one a layer starts in.
        layer.defaultIndex = 0;
        if (!layer.defaultState.empty()) {
            layer.defaultIndex = -1;
            for (int s = 0; s < static_cast<int>(layer.states.size()); ++s)
                if (layer.states[s].name == layer.defaultState) layer.defaultIndex = s;
            if (layer.defaultIndex < 0) {
                problems.push_back(
                    {l, -1, -1, -1, "defaultState", "no state " + Quoted(layer.defaultState) + " in this layer"});
                // Keeps the index within the states even though the layer is refused.
                layer.defaultIndex = 0;
            }
        }
        for (int s = 0; s < static_cast<int>(layer.states.size()); ++s) {
            AnimatorState& state = layer.states[s];
            for (int t = 0; t < static_cast<int>(state.transitions.size()); ++t) {
                AnimatorTransition& tr = state.transitions[t];
                // Cleared first because the check can run again after an edit: a target that was
                // since renamed must not keep its old index. Animator::TakeTransitions skips
                // transitions below 0.
                tr.toIndex = -1;
                // Targets are looked up in the same layer only, and a state may name itself.
                for (int k = 0; k < static_cast<int>(layer.states.size()); ++k)
                    if (layer.states[k].name == tr.to) tr.toIndex = k;
                if (tr.toIndex < 0)
                    problems.push_back({l, s, t, -1, "to", "no state " + Quoted(tr.to) + " in this layer"});
                // Zero is valid and means a switch with no blend.
                if (!(tr.duration >= 0.0f) || !std::isfinite(tr.duration))
                    problems.push_back(
                        {l, s, t, -1, "duration", "expected a duration of 0 or more, got " + Number(tr.duration)});
                // Tested even when hasExitTime is false, so an unused exit time must be a sound
                // number as well.
                if (!(tr.exitTime >= 0.0f) || !std::isfinite(tr.exitTime))
                    problems.push_back(
                        {l, s, t, -1, "exitTime", "expected an exit time of 0 or more, got " + Number(tr.exitTime)});
                // Without either it would fire on every frame it is looked at.
                if (!tr.hasExitTime && tr.conditions.empty())
                    problems.push_back({l, s, t, -1, nullptr, "a transition needs an exit time or a condition"});
                for (int c = 0; c < static_cast<int>(tr.conditions.size()); ++c) {
                    AnimatorCondition& cond = tr.conditions[c];
                    // The same hash as in the animator's setters, so a condition finds what they
                    // wrote. The name is not compared with anything: a parameter comes into being
                    // with its first write and reads as 0 until then.
                    cond.parameterId = Animator::StringToHash(cond.parameter);
                    if (cond.parameter.empty())
                        problems.push_back({l, s, t, c, "parameter", "a condition needs a parameter name"});
                }
            }
        }
    }
}

// Builds a line such as: layer 0, state "Run", transition 1, to: no state "Jmp" in this layer. The
// state appears by name, the rest by index from 0. The layers must be the ones that were checked,
// unchanged since, or the indices may not fit.
std::string Explain(const std::vector<AnimatorLayer>& layers, const Problem& p) {
    std::string where = "layer " + std::to_string(p.layer);
    if (p.state >= 0) where += ", state " + Quoted(layers[p.layer].states[p.state].name);
    if (p.transition >= 0) where += ", transition " + std::to_string(p.transition);
    if (p.condition >= 0) where += ", condition " + std::to_string(p.condition);
    if (p.field != nullptr) where += ", " + std::string(p.field);
    return where + ": " + p.message;
}

}  // namespace

// The default state is kept as a name, so it may be given before that state is added; CheckLayers
// looks it up later. The return value lets calls be chained.
AnimatorController& AnimatorController::AddLayer(std::string name, float defaultWeight, std::string defaultState) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    layer.defaultWeight = defaultWeight;
    layer.defaultState = std::move(defaultState);
    layers.push_back(std::move(layer));
    return *this;
}

// The state goes to the layer added last, so the order of calls decides where it lands. The
// reference leads into that layer's vector: add the transitions through it before the next
// AddState, which may move the states.
AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop, float speed) {
    if (layers.empty()) AddLayer("Base Layer");
    AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.speed = speed;
    layers.back().states.push_back(std::move(state));
    return layers.back().states.back();
}

// An empty result means that the controller can be played. Animator::Bind calls this once per
// binding, so edits to a controller already bound do not get new ids and indices by themselves.
std::vector<std::string> AnimatorController::Prepare() {
    std::vector<Problem> problems;
    CheckLayers(layers, problems);
    std::vector<std::string> out;
    for (const Problem& p : problems) out.push_back(Explain(layers, p));
    return out;
}

// Compares the ids set by CheckLayers; a state added since then is not reliably found. An unknown
// layer gives -1 just like an unknown state.
int AnimatorController::FindState(int layer, int32_t stateId) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const std::vector<AnimatorState>& states = layers[layer].states;
    for (int s = 0; s < static_cast<int>(states.size()); ++s)
        if (states[s].id == stateId) return s;
    return -1;
}

// Compares the text itself, so it works before any check. CheckLayers does not require layer names
// to be unique; with two alike, the first is given.
int AnimatorController::FindLayer(std::string_view name) const {
    for (int l = 0; l < LayerCount(); ++l)
        if (layers[l].name == name) return l;
    return -1;
}

// A new mode needs an entry here and a case in Animator::Holds, where an unhandled one never
// holds.
RANKFIRE_ENUM(AnimatorConditionMode, {{AnimatorConditionMode::If, "If"},
                                      {AnimatorConditionMode::IfNot, "IfNot"},
                                      {AnimatorConditionMode::Greater, "Greater"},
                                      {AnimatorConditionMode::Less, "Less"},
                                      {AnimatorConditionMode::Equals, "Equals"},
                                      {AnimatorConditionMode::NotEqual, "NotEqual"}});

// Here and in the records below the derived members (parameterId, toIndex, id, defaultIndex) are
// not registered, as CheckLayers computes them from the names.
RANKFIRE_RECORD(AnimatorCondition) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}
RANKFIRE_RECORD(AnimatorTransition) {
    t.Field("to", &AnimatorTransition::to)
        .Field("duration", &AnimatorTransition::duration)
        .Field("fixedDuration", &AnimatorTransition::fixedDuration)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("conditions", &AnimatorTransition::conditions);
}
RANKFIRE_RECORD(AnimatorState) {
    t.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
}
RANKFIRE_RECORD(AnimatorLayer) {
    t.Field("name", &AnimatorLayer::name)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("defaultWeight", &AnimatorLayer::defaultWeight)
        .Field("states", &AnimatorLayer::states);
}
RANKFIRE_ASSET(AnimatorController) { t.Field("layers", &AnimatorController::layers); }

}  // namespace engine

namespace engine::content {

// `out` is assigned only at the very end, so after any error it still holds what the caller passed
// in.
void Codec<std::vector<AnimatorLayer>>::Read(const Json& j, std::vector<AnimatorLayer>& out, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected an array of layers, got " + Describe(j));
        return;
    }
    // The context may already hold errors from elsewhere, so the count is compared with this one
    // rather than with zero.
    const std::size_t before = ctx.Errors().Count();
    std::vector<AnimatorLayer> layers(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Puts the index of the layer into the position of each error reported while it is read.
        ReadContext::Scope scope(ctx, i);
        Codec<AnimatorLayer>::Read(j[i], layers[i], ctx);
    }
    // A field that did not read would only add confusing follow-up problems.
    if (ctx.Errors().Count() != before) return;
    std::vector<Problem> problems;
    CheckLayers(layers, problems);
    for (const Problem& p : problems) {
        // Optional because the depth differs per problem. One at layer 0, state 2, transition 1,
        // field "to" opens 0, "states", 2, "transitions", 1, "to" in that order, so the error
        // carries the same path as one found while reading the field itself.
        std::optional<ReadContext::Scope> layer, states, state, transitions, transition, conditions, condition, field;
        layer.emplace(ctx, static_cast<std::size_t>(p.layer));
        if (p.state >= 0) {
            states.emplace(ctx, "states");
            state.emplace(ctx, static_cast<std::size_t>(p.state));
        }
        if (p.transition >= 0) {
            transitions.emplace(ctx, "transitions");
            transition.emplace(ctx, static_cast<std::size_t>(p.transition));
        }
        if (p.condition >= 0) {
            conditions.emplace(ctx, "conditions");
            condition.emplace(ctx, static_cast<std::size_t>(p.condition));
        }
        if (p.field != nullptr) field.emplace(ctx, p.field);
        ctx.Error(p.message);
    }  // the scopes close innermost first, in reverse of their declaration
    if (problems.empty()) out = std::move(layers);
}

Json Codec<std::vector<AnimatorLayer>>::Write(const std::vector<AnimatorLayer>& v, const DumpContext& ctx) {
    // Made as an array from the start, so a controller without layers is written as an empty
    // array, which Read accepts, and not as null, which it refuses.
    Json out = Json::array();
    for (const AnimatorLayer& layer : v) out.push_back(Codec<AnimatorLayer>::Write(layer, ctx));
    return out;
}

}  // namespace engine::content
