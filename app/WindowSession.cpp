/*
 * Runs the windowed game one frame at a time: events are drained first, then held keys steer the
 * on-screen stick, the overlay list is filled, the world steps and draws, and the picture is
 * swapped to the screen. Events pass the window's own keys, then the pause, and only what is left
 * reaches the game's input. The pause and the last real window size are state these steps share.
 */
#include "app/WindowSession.h"

#include <ctime>
#include <exception>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/persistence/ComfortSettingsInForce.h"

namespace app {

namespace {

// Local time to the second, so two taken within one second share a name. The stamp is 15
// characters and a terminator, in a buffer of 32.
std::string ScreenshotName() {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return std::string("screenshot-") + stamp + ".png";
}

}  // namespace

WindowSession::WindowSession(const Options& options)
    : _window(options.windowWidth, options.windowHeight, options.fullscreen),
      _sound(engine::OpenAlAudioOutput::OpenDevice({})),
      _game(options),
      _renderer(_game.World()),
      _feed(_game.Input()) {
    // The boot scene is loaded by now; its voices move to the sound card where they are.
    engine::AudioSystem::Get().SetOutput(_sound.get());
    // Replaces the default 540 x 960 mapping before the first event or frame uses it.
    FollowWindowSize();
    _renderer.SetFontImage(_font.Width(), _font.Height(), _font.Coverage());
    _renderer.BuildUiWith(&_uiBuilder);
    _renderer.SubmitUi(&_ui);
    if (options.autoplay) _autoplay.emplace(_game.Input(), options.seed);
    if (options.fps) {
        // Only the cap is replaced, in a copy of the settings in force, so the player's other
        // choices survive.
        game::ComfortSettings chosen = game::ComfortSettingsInForce::Current();
        chosen.frameRateCap = *options.fps;
        game::ComfortSettingsInForce::Change(chosen);
    }
}

std::optional<int> WindowSession::FrameRateCap() const { return game::ComfortSettingsInForce::Current().frameRateCap; }

bool WindowSession::StepFrame(float delta, engine::FrameImage* capture) {
    if (!PollEvents()) return false;
    SteerWithKeys();
    if (_autoplay && !_pause.Paused()) _autoplay->BeforeFrame(World());
    // Refilled every frame, and before the step, since the step is what draws it.
    _ui.Clear();
    _pause.AddOverlay(_ui, _screen.pixelWidth, _screen.pixelHeight);
    // Stepped even while paused: the clock's zero time scale holds the game still, and the frame
    // still gets drawn with its overlay.
    World().Step(delta);
    if (_sound) {
        const engine::Camera* camera = _renderer.FilmingCamera(World());
        _sound->Update(World(), camera ? &camera->GetTransform() : nullptr);
    }
    // Read before the swap, after which the back buffer's contents are no longer defined.
    if (capture) *capture = Capture();
    if (_screenshotAsked) {
        _screenshotAsked = false;
        SaveScreenshotToSaveFolder();
    }
    _window.Swap();
    return true;
}

void WindowSession::Quit() { World().Quit(); }

bool WindowSession::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT) {
            OnWindowEvent(event.window);
            continue;
        }
        // Repeats are kept from the window's keys, so that holding F11 toggles fullscreen once
        // rather than over and over.
        if (event.type == SDL_KEYDOWN && !event.key.repeat && OnWindowKey(event.key.keysym.scancode)) continue;
        const bool wakes = event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
                           event.type == SDL_FINGERDOWN;
        if (_pause.Paused() && wakes) {
            // The tap or key that resumes is the player's way back, not a move in the game.
            _pause.Resume(World());
            continue;
        }
        // Events that come during a pause are dropped, key and finger releases among them, which
        // is why whatever pauses lets everything go first.
        if (!_pause.Paused()) _feed.Deliver(event, _screen);
    }
    return true;
}

void WindowSession::OnWindowEvent(const SDL_WindowEvent& e) {
    // Another window's news (one closed before this one opened still has events queued) says nothing of this one.
    if (e.windowID != _window.Id()) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            _feed.ReleaseEverything();
            _pause.Pause(World());
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: FollowWindowSize(); break;
        default: break;
    }
}

bool WindowSession::OnWindowKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_F11: _window.ToggleFullscreen(); return true;
        case SDL_SCANCODE_F12: _screenshotAsked = true; return true;
        case SDL_SCANCODE_M: {
            game::ComfortSettings muted = game::ComfortSettingsInForce::Current();
            muted.ToggleMute();
            game::ComfortSettingsInForce::Change(muted);
            return true;
        }
        case SDL_SCANCODE_ESCAPE:
            if (_pause.Paused()) return false;  // resumes, as any key does
            _feed.ReleaseEverything();
            _pause.Pause(World());
            return true;
        default: return false;
    }
}

// The input and the renderer work in pixels, not window units: a 540 x 960 window on a display of
// twice the density gives both 1080 x 1920.
void WindowSession::FollowWindowSize() {
    const ScreenMapping now = _window.Mapping();
    if (!now.HasArea()) return;  // minimised: the last real size stays until it comes back
    _screen = now;
    Input().SetScreenSize(_screen.pixelWidth, _screen.pixelHeight);
    _renderer.SetViewportSize(_screen.pixelWidth, _screen.pixelHeight);
}

// The keyboard's stand-in for the thumb: held arrows or W/A/S/D steer the on-screen stick.
void WindowSession::SteerWithKeys() {
    const engine::Vector2 direction = _feed.KeyboardSteering();
    if (direction == engine::Vector2::zero()) {
        // The direction is cleared once, on the first frame without steering, and the reference is
        // then dropped, so an idle keyboard leaves the stick to the pointer.
        if (_steered) _steered->ClearScriptedDirection();
        _steered.Reset();
        return;
    }
    // Once found, the stick is kept until the keys are let go, so the world is not searched again
    // each frame. In a scene without one nothing is steered.
    if (!_steered) _steered = World().FindObjectOfType<engine::Joystick>();
    if (_steered) _steered->SetScriptedDirection(direction);
}

engine::FrameImage WindowSession::Capture() const {
    return engine::CaptureFrame(_screen.pixelWidth, _screen.pixelHeight);
}

void WindowSession::SaveScreenshotToSaveFolder() {
    const std::string path = (_game.SaveFolder().Path() / ScreenshotName()).string();
    // A picture that cannot be written is logged and the game goes on; thrown further, the error
    // would end the run.
    try {
        engine::WritePng(Capture(), path);
        engine::Log::Info("screenshot: " + path);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace app
