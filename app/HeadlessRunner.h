#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

// One run of the game without a window: the platform services in the save folder, the content, a world with
// its input, and scene 0 of the build loaded, as a player's game starts.
class HeadlessSession {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    // Fails (with what went wrong) when the first scene of the build does not load.
    explicit HeadlessSession(const Options& options);

    engine::World& World() { return _world; }
    engine::Input& Input() { return _input; }
    void Step() { _world.Step(kFrameDelta); }

private:
    PlatformServices _services;
    engine::World _world;
    engine::Input _input{_world};
};

// Steps frames (--frames, default 600) and prints how many and how long they took.
int RunHeadless(const Options& options);

}  // namespace app
