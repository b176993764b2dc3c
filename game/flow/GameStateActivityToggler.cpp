/*
 * Turns flow callbacks into delayed activity changes: each callback hands its own list to Show,
 * which schedules the targets through TweenSugar.
 */
#include "game/flow/GameStateActivityToggler.h"

#include "engine/content/TypeRegistry.h"
#include "game/flow/Window.h"
#include "game/presentation/TweenSugar.h"

namespace game {

void GameStateActivityToggler::Show(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    for (const engine::Ref<engine::SceneObject>& target : list) {
        engine::SceneObject* object = target.Get();
        // An empty entry is skipped, so the rest of the list is still handled.
        if (object == nullptr) continue;
        const Window* window = object->GetComponent<Window>();
        // A Window wins over _delay even when its own delay is 0: with _delay 2 and a window delay
        // of 0, the target waits 0 seconds.
        const float delay = window ? window->OpenDelay() : _delay;
        TweenSugar::SetActiveAfter(target, delay, _toggleToActive);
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
