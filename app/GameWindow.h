#pragma once
#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "app/SdlInputFeed.h"

namespace app {

// There is no display to open a window on, or it cannot give an OpenGL 3.3 core context.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The SDL window with its OpenGL 3.3 core context, current on this thread for the window's life, vsync on
// where the driver allows it (the session paces its frames either way). Resizable and high-density aware: the drawable's pixels are what is drawn.
class GameWindow {
public:
    // Raises WindowUnavailable saying why.
    GameWindow(int width, int height, bool fullscreen);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Window points and drawable pixels as they are now; a minimised window may report no area.
    ScreenMapping Mapping() const;
    void ToggleFullscreen();
    void Swap() { SDL_GL_SwapWindow(_window); }
    // What SDL's window events name it by.
    Uint32 Id() const { return SDL_GetWindowID(_window); }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

}  // namespace app
