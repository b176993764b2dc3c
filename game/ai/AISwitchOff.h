#pragma once
#include "game/flow/GameStateMachineUser.h"

namespace game {

// At the end of the level: halts and disables the navigation agent on its object, then its EnemyAI.
class AISwitchOff final : public GameStateMachineUser {
public:
    void OnGameFinish() override;
};

}  // namespace game
