#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

// One run of the game without a window, stepping fixed frames. Content that does not load ends the run: nobody
// is there to read the game's own window about it.
class HeadlessSession {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    // Fails (with what went wrong) when the first scene of the build does not load.
    explicit HeadlessSession(const Options& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    engine::World& World() { return _game.World(); }
    engine::Input& Input() { return _game.Input(); }
    // One frame. Fails (naming the scene; its errors are in the log) when a scene did not load during it; the
    // game has quit by then, as a player's would, so that what it saves on the way out is saved.
    void Step();

private:
    GameSession _game;
    engine::EventToken _loadFailed = 0;
    // Which scene did not load; empty while every load succeeds.
    std::string _loadFailure;
};

// Steps frames (--frames, default 600) and prints how many and how long they took.
int RunHeadless(const Options& options);

}  // namespace app
