#pragma once
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/TarnCache.h"
#include "game/ui/UiValueContainer.h"

namespace game {

// The level's countdown: shows the whole seconds left and wins the level when they run out, unless it has
// ended before. After such an end it keeps counting below zero and pushes nothing.
class GameSessionTimer : public TarnCache, public ITarnInit, public ITarnRun {
public:
    engine::Ref<UiValueContainer> valueContainer;
    float timeToLose = 60.0f;  // seconds left, counted down in whole seconds of game time

    void Init() override;
    void Run() override;
    // Off for good: the dispatcher passes it over.
    void StopTimer();

private:
    engine::Ref<GameStateMachine> _gameStateMachine;
    float _timer = 0.0f;  // game seconds towards the next whole second
};

}  // namespace game
