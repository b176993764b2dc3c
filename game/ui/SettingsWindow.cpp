#include "game/ui/SettingsWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void SettingsWindow::Open() { GetSceneObject().SetActive(true); }

void SettingsWindow::Close() { GetSceneObject().SetActive(false); }

void SettingsWindow::OnEnable() {
    if (_open) return;
    _open = true;
    _timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void SettingsWindow::OnDisable() {
    if (!_open) return;
    _open = false;
    // Also when the scene goes with the window open: the next level must not start stopped.
    engine::Time::SetTimeScale(_timeScale);
}

// The gear button opens it and its close button closes it, through their click actions.
RANKFIRE_COMPONENT(SettingsWindow) { t.Method("Open", &SettingsWindow::Open).Method("Close", &SettingsWindow::Close); }

}  // namespace game
