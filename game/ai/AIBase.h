#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextLabel.h"
#include "game/ai/AIState.h"
#include "game/ai/GeneralAISettings.h"
#include "game/ai/StateMachine.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/spawning/UnitHasher.h"
#include "game/units/UnitTag.h"

namespace game {

// Base of an enemy's behaviour: owns one state machine, built by the kind in InitStateMachine, ticks it every
// frame while enabled and the AI is switched on, and stops for good when the level ends.
class AIBase : public GameStateMachineUser {
public:
    float _tickDelay = 0.1f;  // seconds between two calls of Tick; 0 or less: every frame

    void Awake() override;
    void Update() override;
    void OnGameFinish() override;

    game::StateMachine* Fsm() const { return _fsm.get(); }
    engine::TextLabel* StateLabel() const { return _stateLabel.Get(); }

protected:
    AIBase() = default;

    // Creates _fsm, its states and transitions, and sets the first state.
    virtual void InitStateMachine() = 0;
    // Appended to the debug label.
    virtual std::string GetAdditionalFsmDebugInfo() { return {}; }
    // The kind's periodic work, every _tickDelay seconds.
    virtual void Tick() {}

    void At(AIState& a, AIState& b, std::function<bool()> condition) {
        _fsm->AddTransition(a, b, std::move(condition));
    }

    // A state the behaviour keeps for as long as it lives.
    template <typename S, typename... Args>
    S& MakeState(Args&&... args) {
        static_assert(std::is_base_of_v<AIState, S>);
        auto state = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *state;
        _states.push_back(std::move(state));
        return ref;
    }

    // The first unit in sequence order, not on this object, closer than d and accepted by the predicate
    // (not the closest one); nullptr when none qualifies. Elements are Refs or pointers to unit tags.
    template <typename Units, typename Predicate>
    engine::Transform* GetNearest(const Units& units, float d, Predicate&& predicate) {
        const engine::Vector3 own = GetTransform().Position();
        const float limit = d * d;
        for (const auto& element : units) {
            UnitTag* tag = Tag(element);
            if (tag == nullptr || &tag->GetSceneObject() == &GetSceneObject()) continue;
            engine::Transform& t = tag->CachedTransform();
            if ((t.Position() - own).sqrMagnitude() < limit && predicate(*tag)) return &t;
        }
        return nullptr;
    }

    std::unique_ptr<game::StateMachine> _fsm;  // qualified: StateMachine() is the flow machine of the base
    engine::Ref<UnitHasher> _hasher;
    engine::Ref<engine::TextLabel> _stateLabel;
    float _timeOfNextTick = 0.0f;

private:
    template <typename T>
    static UnitTag* Tag(const engine::Ref<T>& r) { return r.Get(); }
    template <typename T>
    static UnitTag* Tag(T* p) { return p; }

    void CreateDebugLabel(const GeneralAISettings& settings);
    void UpdateDebugLabel();

    std::vector<std::unique_ptr<AIState>> _states;
    // Reused every frame, so that the label costs no allocation once it has grown.
    std::string _labelText;
    const AIState* _namedState = nullptr;
    std::string _stateClassName;
};

}  // namespace game
