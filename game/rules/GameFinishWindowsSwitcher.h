#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Hides the win and lose windows and opens the one of the level's end after its delay in real time, so that
// it opens while the game is paused too.
class GameFinishWindowsSwitcher : public GameStateMachineUser {
public:
    engine::Ref<engine::SceneObject> _winWindow, _loseWindow;

    // Every enabling subscribes anew: each one adds a delayed opening per end state.
    void OnEnable() override;

    void ShowWinWindowAfterDelay();
    void ShowLoseWindowAfterDelay();
};

}  // namespace game
