#include "game/levels/SceneLoader.h"

#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/GameStateMachine.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/CoreSettings.h"
#include "game/levels/Level.h"

namespace game {

std::string SceneLoader::CurrentSceneName() { return engine::content::SceneManager::ActiveSceneName(); }

int SceneLoader::CountOfLevelsInGame() { return engine::content::SceneManager::SceneCount() - 1; }

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (_isSceneLoading) return;
    _isSceneLoading = true;
    engine::TaskScheduler::Run(StartSceneLoading(sceneName));
}

void SceneLoader::LoadLevel(int levelNumber) {
    if (levelNumber <= 0) {
        engine::Log::Error("You tried to load level with number less than 1! I wll load level 1");
        levelNumber = 1;
    }
    if (levelNumber > CountOfLevelsInGame()) {
        engine::Log::Error("You tried to load level more than count of levels in game! I will load 1 level");
        levelNumber = 1;
    }
    LoadScene(CoreSettings::Require().levelScenePrefix + std::to_string(levelNumber));
}

void SceneLoader::ReloadCurrentScene() { LoadScene(CurrentSceneName()); }

void SceneLoader::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) ReloadCurrentScene();
}

void SceneLoader::OnEnable() {
    _loadFailed = engine::content::SceneManager::LoadFailed().Subscribe(this, &SceneLoader::OnLoadFailed);
}

void SceneLoader::OnDisable() {
    engine::content::SceneManager::LoadFailed().Unsubscribe(_loadFailed);
    _loadFailed = 0;
}

void SceneLoader::OnLoadFailed(const std::string& /*sceneName*/, const engine::content::ErrorSink& /*errors*/) {
    // The scene manager has logged every error; this scene stays, so a new request may try again.
    _isSceneLoading = false;
}

engine::Task SceneLoader::StartSceneLoading(std::string loadingSceneName) {
    if (engine::World::Current().FindObjectOfType<Level>() == nullptr) {
        engine::content::SceneManager::LoadScene(loadingSceneName);
        co_return;
    }
    // After a failed load the scene is still being left: a retry does not push SceneLoading again.
    GameStateMachine& machine = engine::Required(CommonLazyFacade::StateMachine());
    if (!machine.Was<SceneLoading>()) machine.Push<SceneLoading>();
    // The settings are read again after each wait rather than held across it.
    if (const float delay = CoreSettings::Require().veryFirstNextLevelLoadDelay; delay > 0.0f)
        co_await engine::Seconds{delay};
    if (const float transition = CoreSettings::Require().levelTransitionDuration; transition > 0.0f)
        co_await engine::Seconds{transition};
    if (CoreSettings::Require().clearTweensOnSceneExit) engine::World::Current().Tweens().KillAll();
    engine::content::SceneManager::LoadScene(loadingSceneName);
}

// Its only state is the busy flag of a load under way, which no content sets.
RANKFIRE_COMPONENT(SceneLoader) {
    t.Method("LoadScene", &SceneLoader::LoadScene)
        .Method("LoadLevel", &SceneLoader::LoadLevel)
        .Method("ReloadCurrentScene", &SceneLoader::ReloadCurrentScene);
}

}  // namespace game
