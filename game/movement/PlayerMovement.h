#pragma once
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Moves its object straight ahead until the game is lost.
class PlayerMovement final : public GameStateMachineUser {
public:
    float _speed = 0.0f;  // units per second

    void Update() override;
    void OnGameLose() override { _canMove = false; }
    bool CanMove() const { return _canMove; }

private:
    bool _canMove = true;
};

}  // namespace game
