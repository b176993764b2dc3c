#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/ContentTools.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "game/persistence/QMath.h"

namespace app {

namespace {

// Before the world exists: the content its first scene comes from.
const Options& WithContent(const Options& options) {
    game::QMath::FixSeed(options.seed);
    engine::content::ContentLibrary::Get().SetRoot(ContentRoot(options));
    engine::content::SceneManager::Reset();
    return options;
}

// What a run that cannot go on says: which load failed, then every error on a line of its own.
std::string LoadFailure(const std::string& what, const engine::content::ErrorSink& errors) {
    std::string failure = what;
    for (const auto& e : errors.Errors()) failure += "\n" + e.ToString();
    return failure;
}

}  // namespace

HeadlessSession::HeadlessSession(const Options& options) : _services(WithContent(options).saveDir) {
    const auto& build = engine::content::SceneManager::BuildList();
    engine::content::ErrorSink errors;
    if (build.empty() || !engine::content::SceneManager::LoadSceneNow(build.front(), errors))
        throw std::runtime_error(LoadFailure("the first scene of the build did not load", errors));
    _loadFailed = engine::content::SceneManager::LoadFailed().Subscribe(
        [this](const std::string& scene, const engine::content::ErrorSink& sceneErrors) {
            _loadFailure = LoadFailure("the scene \"" + scene + "\" did not load", sceneErrors);
        });
}

HeadlessSession::~HeadlessSession() { engine::content::SceneManager::LoadFailed().Unsubscribe(_loadFailed); }

void HeadlessSession::Step() {
    _world.Step(kFrameDelta);
    if (_loadFailure.empty()) return;
    _world.Quit();
    throw std::runtime_error(_loadFailure);
}

int RunHeadless(const Options& options) {
    // Without a game to end it, an open-ended headless run would never stop.
    const int frames = options.frames.value_or(600);
    HeadlessSession session(options);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) session.Step();
    session.World().Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("headless: %d frames, %.2f game seconds, %.3f s wall\n", session.World().Clock().FrameCount(),
                session.World().Clock().Time(), wall);
    return 0;
}

}  // namespace app
