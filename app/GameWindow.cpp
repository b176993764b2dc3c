#include "app/GameWindow.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace app {

namespace {

[[noreturn]] void Unavailable(const std::string& what) {
    throw WindowUnavailable(what + " (" + SDL_GetError() + ")");
}

}  // namespace

GameWindow::GameWindow(int width, int height, bool fullscreen) {
    // Fingers are handled as touches; SDL's copies of them as a mouse (and of the mouse as a finger) would count twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asked first, so that SDL's own probing of displays that are not there does not speak for us.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        throw WindowUnavailable("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                                "try --headless");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Unavailable("no display to open a window on; try --headless");
    // SDL falls back to drawing off screen when it finds no display; nobody would see that window unless the
    // off-screen driver was asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowUnavailable("no display to open a window on (SDL found only its " + driver +
                                " driver); try --headless");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow("Rankfire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Unavailable("cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window");
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Unavailable("the display gives no OpenGL 3.3 core context");
    }
    // Adaptive vsync where offered, else plain vsync; a driver with neither just runs unpaced by the display.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
        engine::Log::Info(std::string("window: no vsync (") + SDL_GetError() + "); frames are paced by the clock");
    engine::Log::Info(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                      " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    // The video subsystem stays up until the process ends: shutting it down unloads the GL driver, and then
    // the leak checker can no longer tell the driver's own allocations (which it keeps) from ours.
}

ScreenMapping GameWindow::Mapping() const {
    ScreenMapping m;
    SDL_GetWindowSize(_window, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(_window, &m.pixelWidth, &m.pixelHeight);
    return m;
}

void GameWindow::ToggleFullscreen() {
    const bool isFullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::Warning(std::string("window: cannot switch full screen (") + SDL_GetError() + ")");
}

}  // namespace app
