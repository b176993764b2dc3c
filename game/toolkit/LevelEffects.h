#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Switches on one effect when the level is won and another when it is lost.
class LevelEffects : public GameStateMachineUser {
public:
    void OnGameWin() override;
    void OnGameLose() override;

    engine::Ref<engine::SceneObject> _winEffect;
    engine::Ref<engine::SceneObject> _loseEffect;
};

}  // namespace game
