#pragma once
#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"

namespace app {

// The window's pause: the game's clock stops (time scale 0) while the window is away or the player pressed Esc,
// and the screen dims until a tap or a key brings it back at the time scale it had.
class SessionPause {
public:
    bool Paused() const { return _paused; }
    // Pausing twice keeps the time scale of the first.
    void Pause(engine::World& world);
    void Resume(engine::World& world);
    // While paused, a dim quad over the whole screen, after what the list already holds.
    void AddOverlay(engine::UiDrawList& list, int screenWidth, int screenHeight) const;

private:
    bool _paused = false;
    float _timeScale = 1.0f;
};

}  // namespace app
