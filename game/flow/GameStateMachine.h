#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameState.h"
#include "game/frame/ILazy.h"

namespace game {

struct Subscriber {
    // The object on whose behalf the callback was registered, or none.
    engine::Ref<engine::SceneObject> owner;
    std::function<void()> action;
    // The component whose member the action calls, or none; once it is destroyed the action counts as absent.
    engine::Ref<engine::Object> guard;
    bool guarded = false;
    bool owned = false;

    bool HasAction() const { return action && (!guarded || guard) && (!owned || owner); }
};

// The level's flow: an append-only history of states and the subscribers of each state type.
class GameStateMachine : public engine::Component, public ILazy {
public:
    void Start() override;
    void Update() override;

    // Refused (with an error log) when the state cannot follow the current one.
    void Push(std::unique_ptr<GameState> newState);
    template <typename T>
    void Push() {
        Push(std::make_unique<T>());
    }
    // Refused silently when the state cannot follow; fails when the history is empty.
    void PushSafely(std::unique_ptr<GameState> newState);
    template <typename T>
    void PushSafely() {
        PushSafely(std::make_unique<T>());
    }
    bool IsStatePossible(const GameState& newState) const;

    template <typename... States>
    void On(std::function<void()> action, engine::SceneObject* owner = nullptr, const engine::Object* guard = nullptr) {
        (AddSubscriber(typeid(States), action, owner, guard), ...);
    }
    void Emit(const std::type_info& type);

    template <typename T>
    bool Was() const {
        for (const auto& s : _states)
            if (s->Is<T>()) return true;
        return false;
    }
    template <typename T1, typename T2>
    bool WasAny() const {
        for (const auto& s : _states)
            if (s->Is<T1>() || s->Is<T2>()) return true;
        return false;
    }
    template <typename T>
    int Count() const {
        int n = 0;
        for (const auto& s : _states) n += s->Is<T>() ? 1 : 0;
        return n;
    }
    bool IsEmpty() const { return _states.empty(); }
    const GameState* Last() const { return _states.empty() ? nullptr : _states.back().get(); }
    std::vector<std::string> PushedStatesNames() const;

    // Set per scene: Running pushes a RunningState when the machine starts.
    CommonGameState _startState = CommonGameState::None;

private:
    void AddSubscriber(const std::type_info& type, std::function<void()> action, engine::SceneObject* owner,
                       const engine::Object* guard);
    void Append(std::unique_ptr<GameState> state, bool runAction);

    std::vector<std::unique_ptr<GameState>> _states;
    std::unordered_map<std::type_index, std::vector<Subscriber>> _subscribersMap;
};

}  // namespace game
