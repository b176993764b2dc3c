/*
 * Runs the level's flow as a list of states that only grows, and tells subscribers about each new
 * one. Push and PushSafely both ask IsStatePossible and then go through Append, which stores the
 * state, runs its action if asked, and emits first for the state's own type and then for
 * GameState. Subscribers are kept per type in order of registration.
 */
#include "game/flow/GameStateMachine.h"
#include "engine/content/TypeRegistry.h"

#include <exception>

#include "engine/core/Failure.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace game {

void GameStateMachine::Start() {
    if (_startState == CommonGameState::Running) Push<RunningState>();
}

void GameStateMachine::Update() {
    // Debug key: force a win.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Push<WinState>();
}

bool GameStateMachine::IsStatePossible(const GameState& newState) const {
    // Any state may come first; returning here also keeps back() from being called on an empty
    // list.
    if (_states.empty()) return true;
    const GameState& last = *_states.back();
    // A state cannot directly repeat itself, so a second WinState in a row does not notify anyone
    // again.
    if (typeid(newState) == typeid(last)) return false;
    // SceneLoading is final: no state can follow it in this machine.
    if (last.Is<SceneLoading>()) return false;
    if (last.Is<LoseState>() && newState.Is<WinState>()) return false;
    if (last.Is<WinState>() && newState.Is<LoseState>()) return false;
    return true;
}

void GameStateMachine::Push(std::unique_ptr<GameState> newState) {
    if (!IsStatePossible(*newState)) {
        // Reading back() is valid here, because a state is refused only when the history holds at
        // least one.
        engine::Log::Error(engine::Format("{0} can't go after {1}", newState->ToString(), _states.back()->ToString()));
        return;
    }
    Append(std::move(newState), true);
}

void GameStateMachine::PushSafely(std::unique_ptr<GameState> newState) {
    if (!IsStatePossible(*newState)) return;
    // An empty history passes the check above, so it has to be caught separately.
    if (_states.empty()) throw engine::Failure(engine::Format("{0} can't be the first!", newState->ToString()));
    // Unlike Push, this route does not run the state's Action; subscribers are still notified.
    Append(std::move(newState), false);
}

void GameStateMachine::Append(std::unique_ptr<GameState> state, bool runAction) {
    // Taken before the move: the reference is to the heap object, which stays put when the pointer
    // moves and when the vector grows.
    GameState& pushed = *state;
    _states.push_back(std::move(state));
    if (runAction) pushed.Action();
    Emit(typeid(pushed));
    Emit(typeid(GameState));
}

void GameStateMachine::Emit(const std::type_info& type) {
    auto found = _subscribersMap.find(std::type_index(type));
    if (found == _subscribersMap.end()) return;
    const std::type_index key(type);
    // Subscribers may push (nested emits) or subscribe during the walk: index into the live list each step.
    for (std::size_t i = 0;; ++i) {
        std::vector<Subscriber>& list = _subscribersMap[key];
        // The size is read anew each step, so a subscriber added to this type during the walk is
        // called in it too.
        if (i >= list.size()) break;
        if (!list[i].HasAction()) {
            // Stay on this index: the subscriber moving into the slot is called in this walk.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // At index 0 the unsigned value wraps to its maximum, and the loop's ++i brings it
            // back to 0.
            --i;
            continue;
        }
        // Copied, since the action may subscribe and make the list reallocate while it is still
        // running.
        std::function<void()> action = list[i].action;
        try {
            action();
        } catch (const std::exception& e) {
            // One subscriber's failure never reaches the pusher or the other subscribers.
            engine::Log::Error(std::string("A game state subscriber failed: ") + e.what());
        }
    }
}

void GameStateMachine::AddSubscriber(const std::type_info& type, std::function<void()> action,
                                     engine::SceneObject* owner, const engine::Object* guard) {
    // The two flags tell "none was given" from "given but destroyed", as the reference is empty in
    // both cases.
    Subscriber s;
    s.action = std::move(action);
    if (owner != nullptr) {
        s.owner = engine::Ref<engine::SceneObject>(owner);
        s.owned = true;
    }
    if (guard != nullptr) {
        s.guard = engine::Ref<engine::Object>(const_cast<engine::Object*>(guard));
        s.guarded = true;
    }
    _subscribersMap[std::type_index(type)].push_back(std::move(s));
}

std::vector<std::string> GameStateMachine::PushedStatesNames() const {
    std::vector<std::string> names;
    names.reserve(_states.size());
    for (const auto& s : _states) names.push_back(s->ToString());
    return names;
}


RANKFIRE_ENUM(CommonGameState, {{CommonGameState::None, "None"}, {CommonGameState::Running, "Running"}});
RANKFIRE_COMPONENT(GameStateMachine) { t.Field("_startState", &GameStateMachine::_startState); }

}  // namespace game
