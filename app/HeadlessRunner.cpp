#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/ContentTools.h"
#include "app/PlatformServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

int RunHeadless(const Options& options) {
    constexpr float kFrameDelta = 1.0f / 60.0f;
    // Without a game to end it, an open-ended headless run would never stop.
    const int frames = options.frames.value_or(600);
    if (options.seed) engine::Random::InitState(*options.seed);

    PlatformServices services(options.saveDir);
    engine::content::ContentLibrary::Get().SetRoot(ContentRoot(options));
    engine::content::SceneManager::Reset();
    engine::World world;
    engine::Input input(world);
    // The game starts where a player's would: scene 0 of the build.
    const auto& build = engine::content::SceneManager::BuildList();
    engine::content::ErrorSink errors;
    if (build.empty() || !engine::content::SceneManager::LoadSceneNow(build.front(), errors)) {
        for (const auto& e : errors.Errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        std::fprintf(stderr, "rankfire: the first scene of the build did not load\n");
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Step(kFrameDelta);
    world.Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("headless: %d frames, %.2f game seconds, %.3f s wall\n", world.Clock().FrameCount(),
                world.Clock().Time(), wall);
    return 0;
}

}  // namespace app
