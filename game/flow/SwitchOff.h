#pragma once
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Switches its own object off when the chosen moment of the level comes.
class SwitchOff : public GameStateMachineUser {
public:
    enum class GameState { Running = 0, Win = 1, Lose = 2, GameFinish = 3 };

    void OnGameRun() override { DisableIf(GameState::Running); }
    void OnGameWin() override { DisableIf(GameState::Win); }
    void OnGameLose() override { DisableIf(GameState::Lose); }
    void OnGameFinish() override { DisableIf(GameState::GameFinish); }

    void DisableIf(GameState s) {
        if (s == _on) GetSceneObject().SetActive(false);
    }

    GameState _on = GameState::Running;
};

}  // namespace game
