#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Switches scene objects on (or off) a while after a state, in real time; a window target waits its own
// open delay instead.
class GameStateActivityToggler : public GameStateMachineUser {
public:
    void OnGameRun() override { Show(_onRunning); }
    void OnGameWin() override { Show(_onWin); }
    void OnGameLose() override { Show(_onLose); }
    void OnGameFinish() override { Show(_onGameFinish); }

    bool _toggleToActive = true;
    float _delay = 0.0f;  // seconds of real time
    std::vector<engine::Ref<engine::SceneObject>> _onRunning, _onWin, _onLose, _onGameFinish;

private:
    void Show(const std::vector<engine::Ref<engine::SceneObject>>& list);
};

}  // namespace game
