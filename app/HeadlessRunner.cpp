#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/content/SceneManager.h"

namespace app {

HeadlessSession::HeadlessSession(const Options& options) : _game(options) {
    _loadFailed = engine::content::SceneManager::LoadFailed().Subscribe(
        // The scene manager has logged every error already (stderr and the log file): the run's last word only
        // names the scene, so that no error is said twice.
        [this](const std::string& scene, const engine::content::ErrorSink&) {
            _loadFailure = "the scene \"" + scene + "\" did not load";
        });
}

HeadlessSession::~HeadlessSession() { engine::content::SceneManager::LoadFailed().Unsubscribe(_loadFailed); }

void HeadlessSession::Step() {
    World().Step(kFrameDelta);
    if (_loadFailure.empty()) return;
    World().Quit();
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
