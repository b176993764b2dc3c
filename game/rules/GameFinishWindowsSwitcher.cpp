/*
 * Hides both end windows on enabling, then waits for the state machine to enter a win or a loss.
 * Either state starts a delayed activation of its own window through TweenSugar, with the delay
 * read from UISettings at that moment.
 */
#include "game/rules/GameFinishWindowsSwitcher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/frame/UISettings.h"
#include "game/presentation/TweenSugar.h"

namespace game {

void GameFinishWindowsSwitcher::OnEnable() {
    // Runs before the state machine is required, so the windows are hidden first. An unset window
    // is passed over.
    for (const engine::Ref<engine::SceneObject>* window : {&_winWindow, &_loseWindow})
        if (engine::SceneObject* w = window->Get()) w->SetActive(false);
    GameStateMachine& machine =
        engine::Required(StateMachine(), "no GameStateMachine to open the windows on for " + GetName());
    // Guarded by this component: a destroyed switcher is never called back.
    machine.On<WinState>([this] { ShowWinWindowAfterDelay(); }, nullptr, this);
    machine.On<LoseState>([this] { ShowLoseWindowAfterDelay(); }, nullptr, this);
}

void GameFinishWindowsSwitcher::ShowWinWindowAfterDelay() {
    // The Ref itself is handed on, so a window destroyed during the delay is simply not opened.
    TweenSugar::SetActiveAfter(_winWindow, UISettings::Require().winWindowOpenDelay);
}

void GameFinishWindowsSwitcher::ShowLoseWindowAfterDelay() {
    TweenSugar::SetActiveAfter(_loseWindow, UISettings::Require().loseWindowOpenDelay);
}

RANKFIRE_COMPONENT(GameFinishWindowsSwitcher) {
    t.Field("_winWindow", &GameFinishWindowsSwitcher::_winWindow)
        .Field("_loseWindow", &GameFinishWindowsSwitcher::_loseWindow);
}

}  // namespace game
