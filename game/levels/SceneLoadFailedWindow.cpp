/*
 * Shows failed scene loads to the player, listening only between OnEnable and OnDisable, so the
 * component must already be enabled when a load fails.
 */
#include "game/levels/SceneLoadFailedWindow.h"

#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"

namespace game {

void SceneLoadFailedWindow::OnEnable() {
    _loadFailed = engine::content::SceneManager::LoadFailed().Subscribe(this, &SceneLoadFailedWindow::Show);
}

void SceneLoadFailedWindow::OnDisable() {
    engine::content::SceneManager::LoadFailed().Unsubscribe(_loadFailed);
    _loadFailed = 0;
}

void SceneLoadFailedWindow::Show(const std::string& sceneName, const engine::content::ErrorSink& errors) {
    // The text is written before the window is switched on, so the window opens with the message
    // in place. Both references are tested separately: a missing label does not keep the window
    // shut.
    if (engine::TextLabel* label = messageLabel.Get())
        label->SetText("\"" + sceneName + "\" could not be loaded:\n" + errors.ToString());
    if (engine::SceneObject* w = window.Get()) w->SetActive(true);
}

RANKFIRE_COMPONENT(SceneLoadFailedWindow) {
    t.Field("window", &SceneLoadFailedWindow::window).Field("messageLabel", &SceneLoadFailedWindow::messageLabel);
}

}  // namespace game
