#include "app/WindowRunner.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "app/GameWindow.h"
#include "app/ScriptedPlayer.h"
#include "app/SdlInputFeed.h"
#include "app/SessionPause.h"
#include "engine/core/Log.h"
#include "engine/input/Joystick.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawListBuilder.h"

namespace app {

namespace {

// A screenshot run steps the same frames on every machine, so the picture it takes is the same too.
constexpr float kScreenshotFrameDelta = 1.0f / 60.0f;

std::string ScreenshotName() {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return std::string("screenshot-") + stamp + ".png";
}

// The window, then the game in it; the renderer lives inside both.
class WindowSession {
public:
    explicit WindowSession(const Options& options)
        : _options(options),
          _window(options.windowWidth, options.windowHeight, options.fullscreen),
          _game(options),
          _renderer(_game.World()),
          _feed(_game.Input()) {
        FollowWindowSize();
        _renderer.SetFontImage(_font.Width(), _font.Height(), _font.Coverage());
        _renderer.BuildUiWith(&_uiBuilder);
        _renderer.SubmitUi(&_ui);
        if (options.autoplay) _autoplay.emplace(_game.Input());
    }

    int Run() {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        const bool fixedFrames = !_options.screenshot.empty();
        for (int frame = 0; !_options.frames || frame < *_options.frames; ++frame) {
            if (!PollEvents()) break;
            SteerWithKeys();
            if (_autoplay && !_pause.Paused()) _autoplay->BeforeFrame(_game.World());
            _ui.Clear();
            _pause.AddOverlay(_ui, _screen.pixelWidth, _screen.pixelHeight);
            const auto now = Clock::now();
            const float delta = fixedFrames ? kScreenshotFrameDelta : std::chrono::duration<float>(now - last).count();
            last = now;
            _game.World().Step(delta);
            const bool lastFrame = _options.frames && frame + 1 == *_options.frames;
            if (lastFrame && fixedFrames) TakeScreenshot(_options.screenshot);
            if (_screenshotAsked) {
                _screenshotAsked = false;
                SaveScreenshotToSaveFolder();
            }
            _window.Swap();
            if (!fixedFrames && !_window.HasVsync()) PaceFrame(now);
        }
        // The quit path of every session: the game is told, and its saves are written on the way out.
        _game.World().Quit();
        return 0;
    }

private:
    // Without vsync, waits out the rest of the game's target frame time (none: as fast as it goes), so that
    // a window without a display's pace does not spin a core.
    void PaceFrame(std::chrono::steady_clock::time_point frameStart) {
        const int target = _game.World().Clock().TargetFrameRate();
        if (target <= 0) return;
        const auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(due);
    }

    // False once the window is closed.
    bool PollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            if (event.type == SDL_WINDOWEVENT) {
                OnWindowEvent(event.window);
                continue;
            }
            if (event.type == SDL_KEYDOWN && !event.key.repeat && OnWindowKey(event.key.keysym.scancode)) continue;
            const bool wakes = event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
                               event.type == SDL_FINGERDOWN;
            if (_pause.Paused() && wakes) {
                // The tap or key that resumes is the player's way back, not a move in the game.
                _pause.Resume(_game.World());
                continue;
            }
            if (!_pause.Paused()) _feed.Deliver(event, _screen);
        }
        return true;
    }

    void OnWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                _feed.ReleaseEverything();
                _pause.Pause(_game.World());
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: FollowWindowSize(); break;
            default: break;
        }
    }

    // The window's own keys; true when the key was one of them.
    bool OnWindowKey(SDL_Scancode key) {
        switch (key) {
            case SDL_SCANCODE_F11: _window.ToggleFullscreen(); return true;
            case SDL_SCANCODE_F12: _screenshotAsked = true; return true;
            case SDL_SCANCODE_ESCAPE:
                if (_pause.Paused()) return false;  // resumes, as any key does
                _feed.ReleaseEverything();
                _pause.Pause(_game.World());
                return true;
            default: return false;
        }
    }

    void FollowWindowSize() {
        const ScreenMapping now = _window.Mapping();
        if (!now.HasArea()) return;  // minimised: the last real size stays until it comes back
        _screen = now;
        _game.Input().SetScreenSize(_screen.pixelWidth, _screen.pixelHeight);
        _renderer.SetViewportSize(_screen.pixelWidth, _screen.pixelHeight);
    }

    // The keyboard's stand-in for the thumb: held arrows or W/A/S/D steer the on-screen stick.
    void SteerWithKeys() {
        const engine::Vector2 direction = _feed.KeyboardSteering();
        if (direction == engine::Vector2::zero()) {
            if (_steered) _steered->ClearScriptedDirection();
            _steered.Reset();
            return;
        }
        if (!_steered) _steered = _game.World().FindObjectOfType<engine::Joystick>();
        if (_steered) _steered->SetScriptedDirection(direction);
    }

    void TakeScreenshot(const std::string& path) {
        engine::WritePng(engine::CaptureFrame(_screen.pixelWidth, _screen.pixelHeight), path);
    }

    void SaveScreenshotToSaveFolder() {
        const std::string path = (_game.SaveFolder().Path() / ScreenshotName()).string();
        try {
            TakeScreenshot(path);
            engine::Log::Info("screenshot: " + path);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }

    const Options& _options;
    GameWindow _window;
    GameSession _game;
    engine::Renderer _renderer;
    SdlInputFeed _feed;
    SessionPause _pause;
    ScreenMapping _screen;
    engine::FontAtlas _font;
    engine::UiDrawListBuilder _uiBuilder{_font};
    // Drawn over the canvases: the pause overlay.
    engine::UiDrawList _ui;
    engine::Ref<engine::Joystick> _steered;
    // With --autoplay the scripted player plays in the window, to be watched.
    std::optional<ScriptedPlayer> _autoplay;
    bool _screenshotAsked = false;
};

}  // namespace

int RunWindowed(const Options& options) {
    WindowSession session(options);
    return session.Run();
}

}  // namespace app
