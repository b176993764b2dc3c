#include "game/flow/GameStateActivityToggler.h"
#include "engine/content/TypeRegistry.h"

#include "engine/tween/TweenManager.h"
#include "game/flow/Window.h"

namespace game {

void GameStateActivityToggler::Show(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    for (const engine::Ref<engine::SceneObject>& target : list) {
        engine::SceneObject* object = target.Get();
        if (object == nullptr) continue;
        const Window* window = object->GetComponent<Window>();
        const float delay = window ? window->OpenDelay() : _delay;
        const bool toActive = _toggleToActive;
        engine::DelayedCall(delay, [target, toActive] {
            if (engine::SceneObject* due = target.Get()) due->SetActive(toActive);
        });
    }
}


RANKFIRE_COMPONENT(GameStateActivityToggler) {
    t.Field("_toggleToActive", &GameStateActivityToggler::_toggleToActive)
        .Field("_delay", &GameStateActivityToggler::_delay)
        .Field("_onRunning", &GameStateActivityToggler::_onRunning)
        .Field("_onWin", &GameStateActivityToggler::_onWin)
        .Field("_onLose", &GameStateActivityToggler::_onLose)
        .Field("_onGameFinish", &GameStateActivityToggler::_onGameFinish);
}

}  // namespace game
