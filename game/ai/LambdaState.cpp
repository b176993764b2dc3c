/*
 * Each operation forwards to its stored callback after testing it, because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "game/ai/LambdaState.h"

#include <utility>

namespace game {

LambdaState::LambdaState(Callback onEnter, Callback tick, Callback onExit, std::string commentary)
    : AIState(std::move(commentary)), _onEnter(std::move(onEnter)), _tick(std::move(tick)), _onExit(std::move(onExit)) {}

// Enter and exit keep the do-nothing callbacks they are initialised with.
LambdaState::LambdaState(Callback tick, std::string commentary)
    : AIState(std::move(commentary)), _tick(std::move(tick)) {}

void LambdaState::OnEnter() {
    if (_onEnter) _onEnter();
}
void LambdaState::Tick() {
    if (_tick) _tick();
}
void LambdaState::OnExit() {
    if (_onExit) _onExit();
}

}  // namespace game
