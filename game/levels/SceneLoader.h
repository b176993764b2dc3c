#pragma once
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/frame/ILazy.h"

namespace game {

// Loads scenes by name or level number, one load at a time: the first request wins and later ones are ignored
// until the next scene brings its own loader. Leaving a level scene pushes SceneLoading and waits the configured
// transition before the load; the boot scene (no Level) loads at once. R reloads the current scene. A scene that
// does not load leaves this one in place, and the loader takes requests again, so that the player can retry.
class SceneLoader : public engine::Component, public ILazy {
public:
    // The active scene's name.
    static std::string CurrentSceneName();
    // The build's scenes without the boot scene.
    static int CountOfLevelsInGame();

    void LoadScene(const std::string& sceneName);
    // A number below 1 or above the level count is logged and replaced by 1.
    void LoadLevel(int levelNumber);
    void ReloadCurrentScene();

    // Debug key: R reloads.
    void Update() override;
    // While enabled it hears of scene loads that failed.
    void OnEnable() override;
    void OnDisable() override;

    bool IsSceneLoading() const { return _isSceneLoading; }

private:
    // Needs nothing of the loader after its first wait, so it runs on if the loader goes first.
    static engine::Task StartSceneLoading(std::string loadingSceneName);
    void OnLoadFailed(const std::string& sceneName, const engine::content::ErrorSink& errors);

    bool _isSceneLoading = false;
    engine::EventToken _loadFailed = 0;
};

}  // namespace game
