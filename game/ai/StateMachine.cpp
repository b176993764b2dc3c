/*
 * Picks at most one transition per tick and then ticks whichever state is current, so a newly
 * entered state is ticked in the same step. Transitions are stored per source class, and SetState
 * caches the new state's list so that a tick needs no map lookup.
 */
#include "game/ai/StateMachine.h"

#include <typeinfo>

#include "engine/core/Time.h"

namespace game {

const StateMachine::TransitionList StateMachine::EmptyTransitions;

StateMachine::StateMachine(float decisionDelay) : _decisionDelay(decisionDelay) {}

void StateMachine::AddTransition(AIState& from, AIState& to, std::function<bool()> condition) {
    // typeid of a polymorphic reference gives the object's dynamic class, so two states of one
    // class share a list.
    _transitions[std::type_index(typeid(from))].emplace_back(std::move(condition), &to, &from);
}

void StateMachine::AddAnyTransition(AIState& state, std::function<bool()> condition) {
    _anyTransitions.emplace_back(std::move(condition), &state, nullptr);
}

void StateMachine::SetState(AIState& newState) {
    if (&newState == _currentState) return;
    if (_decisionDelay > 0.0f) {
        const float now = engine::Time::time();
        if (now < _timeOfNextPossibleDecision) return;
        // Only an accepted change moves this time: with a delay of 0.5, a change at 10.0 drops
        // requests before 10.5. They are not queued; the condition must hold again later.
        _timeOfNextPossibleDecision = now + _decisionDelay;
    }
    if (_currentState != nullptr) _currentState->OnExit();
    _currentState = &newState;
    const auto found = _transitions.find(std::type_index(typeid(newState)));
    // A class without a list gets the shared empty one, so its first transition must be added
    // before its state is entered.
    _currentTransitions = found != _transitions.end() ? &found->second : &EmptyTransitions;
    newState.OnEnter();
}

const StateMachine::Transition* StateMachine::FindTransition() const {
    for (const Transition& t : _anyTransitions)
        if (t.Condition()) return &t;
    // Every transition of the class is evaluated in order, those of its other states too.
    for (const Transition& t : *_currentTransitions)
        if (t.Condition() && t.From == _currentState) return &t;
    return nullptr;
}

void StateMachine::Tick() {
    if (const Transition* t = FindTransition()) SetState(*t->To);
    if (_currentState != nullptr) _currentState->Tick();
}

}  // namespace game
