#pragma once
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/ai/AIState.h"

namespace game {

// A plain finite state machine. Transitions are grouped by the class of their source state, and any-state
// transitions are looked at before the current state's own; every step takes the first transition whose
// condition holds, then ticks the current state. A decision delay keeps two changes that far apart at least.
// The machine does not own its states.
class StateMachine {
public:
    struct Transition {
        Transition(std::function<bool()> condition, AIState* to, AIState* from)
            : Condition(std::move(condition)), To(to), From(from) {}
        const std::function<bool()> Condition;
        AIState* const To;
        AIState* const From;  // none for an any-state transition
    };
    using TransitionList = std::vector<Transition>;

    // The list of a state class that declared no transitions; always empty.
    static const TransitionList EmptyTransitions;

    // 0 or less: no limit between changes.
    explicit StateMachine(float decisionDelay);

    void AddTransition(AIState& from, AIState& to, std::function<bool()> condition);
    void AddAnyTransition(AIState& state, std::function<bool()> condition);

    // No change to the current state itself, nor while the decision delay has not run out.
    void SetState(AIState& newState);
    void Tick();

    AIState* CurrentState() const { return _currentState; }

private:
    const Transition* FindTransition() const;

    std::unordered_map<std::type_index, TransitionList> _transitions;
    TransitionList _anyTransitions;
    // Points into _transitions (its nodes never move) or at EmptyTransitions.
    const TransitionList* _currentTransitions = &EmptyTransitions;
    AIState* _currentState = nullptr;
    float _decisionDelay;
    float _timeOfNextPossibleDecision = 0.0f;
};

}  // namespace game
