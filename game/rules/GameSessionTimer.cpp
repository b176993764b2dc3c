/*
 * Gathers frame time until a full second is reached, then takes one second off the countdown and
 * shows it. When the countdown is used up and neither end state has occurred, it switches itself
 * off and pushes the win.
 */
#include "game/rules/GameSessionTimer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/frame/Refs.h"

namespace game {

void GameSessionTimer::Init() {
    _gameStateMachine = Refs::GetNotNull<GameStateMachine>();
    valueContainer->SetValue(timeToLose, true);
}

void GameSessionTimer::Run() {
    const float t = _timer + engine::Time::deltaTime();
    // With 0.5 gathered, a frame of 0.25 gives 0.75 and is only stored; with 0.9 gathered it gives
    // 1.15 and counts a second.
    if (t < 1.0f) {
        _timer = t;
        return;
    }
    // The part above one second is dropped: a long frame costs one second, never more.
    _timer = 0.0f;
    timeToLose -= 1.0f;
    valueContainer->SetValue(timeToLose, true);
    if (timeToLose > 0.0f || _gameStateMachine->WasAny<WinState, LoseState>()) return;
    StopTimer();
    _gameStateMachine->PushSafely<WinState>();
}

void GameSessionTimer::StopTimer() {
    SetEnabled(false);
    SetTarnCacheSystemActive(false);
}

RANKFIRE_COMPONENT(GameSessionTimer) {
    t.Field("valueContainer", &GameSessionTimer::valueContainer).Field("timeToLose", &GameSessionTimer::timeToLose);
}

}  // namespace game
