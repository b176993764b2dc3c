#pragma once
#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

// What every run of the game starts with, window or not: the platform services in the save folder, the
// content, a world with its input, and scene 0 of the build loaded, as a player's game starts.
class GameSession {
public:
    // Fails (with what went wrong) when the first scene of the build does not load.
    explicit GameSession(const Options& options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::World& World() { return _world; }
    engine::Input& Input() { return _input; }
    const platform::SaveFolder& SaveFolder() const { return _services.Folder(); }

private:
    PlatformServices _services;
    engine::World _world;
    engine::Input _input{_world};
};

}  // namespace app
