#pragma once
#include <SDL2/SDL.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace app {

// How window coordinates become screen pixels: the drawable (pixels) can be larger than the window (points) on
// a high-density display, and the UI's origin is the bottom-left corner while the window's is the top-left.
struct ScreenMapping {
    int windowWidth = 540, windowHeight = 960;
    int pixelWidth = 540, pixelHeight = 960;

    bool HasArea() const { return windowWidth > 0 && windowHeight > 0 && pixelWidth > 0 && pixelHeight > 0; }
    engine::Vector2 FromWindow(int x, int y) const;
    // SDL's finger positions: 0..1 across the window.
    engine::Vector2 FromNormalized(float x, float y) const;
};

// The key the game knows for a physical key (by position, so W/A/S/D steer on any layout); None for the rest.
engine::KeyCode KeyFromScancode(SDL_Scancode scancode);

// Hands SDL's input events to the engine's Input, as ScriptedInput does for a script: the mouse (left button)
// as the primary pointer, fingers as touches (the first one down is also the primary pointer), keys as key
// codes. The keys that steer the joystick on a keyboard are followed so the session can hand their direction
// to the on-screen stick.
class SdlInputFeed {
public:
    explicit SdlInputFeed(engine::Input& input) : _input(input) {}

    // Returns whether the event was input (it was delivered); window and other events are not.
    bool Deliver(const SDL_Event& event, const ScreenMapping& screen);
    // W/A/S/D and the arrows as a stick direction: each axis -1, 0 or 1, not normalised (the stick clamps).
    engine::Vector2 KeyboardSteering() const;
    // Every held key and the pointer let go, as when the window loses the keyboard and mouse.
    void ReleaseEverything();

private:
    void Key(engine::KeyCode key, bool down);

    engine::Input& _input;
    bool _held[static_cast<int>(engine::KeyCode::Count)] = {};
    bool _mouseDown = false;
    // The finger that is the primary pointer while it is down.
    std::optional<SDL_FingerID> _primaryFinger;
    engine::Vector2 _lastPointer;
};

}  // namespace app
