#pragma once
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Removes its own object a while after the level is won or lost.
class DestroyOnPostgame : public GameStateMachineUser {
public:
    void OnGameWin() override { DestroyLater(); }
    void OnGameLose() override { DestroyLater(); }

    float _delay = 0.0f;  // seconds of game time

private:
    void DestroyLater();
};

}  // namespace game
