#pragma once
#include <functional>
#include <string>

#include "game/ai/AIState.h"

namespace game {

// A state whose three operations are callbacks; an absent callback is skipped.
class LambdaState : public AIState {
public:
    using Callback = std::function<void()>;

    LambdaState(Callback onEnter, Callback tick, Callback onExit, std::string commentary = {});
    explicit LambdaState(Callback tick, std::string commentary = {});

    void OnEnter() override;
    void Tick() override;
    void OnExit() override;

private:
    Callback _onEnter = [] {};
    Callback _tick = [] {};
    Callback _onExit = [] {};
};

}  // namespace game
