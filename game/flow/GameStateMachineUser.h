#pragma once
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/SmartScript.h"

namespace game {

// Base of the components that react to the level's flow through seven overridable callbacks.
class GameStateMachineUser : public SmartScript {
public:
    // Binds to the scene's machine when created (subclasses extending Awake call this one first).
    void Awake() override;

    // The bound machine; binds now when none is held (for instance after the old machine went away).
    GameStateMachine* StateMachine();

    virtual void OnGameRun() {}
    virtual void OnChest() {}
    virtual void OnGamePause() {}
    virtual void OnGameWin() {}
    virtual void OnGameLose() {}
    virtual void OnPostgame() {}
    // After OnGameWin or OnGameLose of the same user.
    virtual void OnGameFinish() {}

protected:
    void BindCallbacks();

    engine::Ref<GameStateMachine> _gameStateMachine;
};

}  // namespace game
