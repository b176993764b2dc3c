#include "game/rules/GameFinishWindowsSwitcher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/tween/TweenManager.h"
#include "game/frame/UISettings.h"

namespace game {

void GameFinishWindowsSwitcher::OnEnable() {
    for (const engine::Ref<engine::SceneObject>* window : {&_winWindow, &_loseWindow})
        if (engine::SceneObject* w = window->Get()) w->SetActive(false);
    GameStateMachine* machine = StateMachine();
    if (machine == nullptr) throw engine::NullReferenceError("no GameStateMachine to open the windows on for " + GetName());
    // Guarded by this component: a destroyed switcher is never called back.
    machine->On<WinState>([this] { ShowWinWindowAfterDelay(); }, nullptr, this);
    machine->On<LoseState>([this] { ShowLoseWindowAfterDelay(); }, nullptr, this);
}

void GameFinishWindowsSwitcher::ShowWinWindowAfterDelay() {
    ActivateAfterDelay(_winWindow, UISettings::Require().winWindowOpenDelay);
}

void GameFinishWindowsSwitcher::ShowLoseWindowAfterDelay() {
    ActivateAfterDelay(_loseWindow, UISettings::Require().loseWindowOpenDelay);
}

void GameFinishWindowsSwitcher::ActivateAfterDelay(const engine::Ref<engine::SceneObject>& window, float delay) {
    engine::DelayedCall(delay, [window] {
        if (engine::SceneObject* due = window.Get()) due->SetActive(true);
    });
}

RANKFIRE_COMPONENT(GameFinishWindowsSwitcher) {
    t.Field("_winWindow", &GameFinishWindowsSwitcher::_winWindow)
        .Field("_loseWindow", &GameFinishWindowsSwitcher::_loseWindow);
}

}  // namespace game
