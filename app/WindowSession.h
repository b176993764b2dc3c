#pragma once
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/GameWindow.h"
#include "app/ScriptedPlayer.h"
#include "app/SdlInputFeed.h"
#include "app/SessionPause.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawListBuilder.h"

namespace app {

// The game in a window, a frame at a time: the window, then the game in it, the renderer living inside both.
// Each frame takes the window's events (the player's input, focus, the window's own keys), steps the world, which
// draws it, and shows it. The loop around it (how long a frame lasts, how many) belongs to the caller.
class WindowSession {
public:
    // Opens the window (WindowUnavailable when it cannot), then starts the game in it; a --fps choice is stored
    // for this launch and the later ones. M mutes and unmutes, stored too.
    explicit WindowSession(const Options& options);
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // One frame of `delta` real seconds. With `capture`, the frame is read into it as drawn, before it is shown.
    // False, with nothing stepped, once the window has been closed.
    bool StepFrame(float delta, engine::FrameImage* capture = nullptr);
    // The quit path of every session: the game is told, and its saves are written on the way out.
    void Quit();

    engine::World& World() { return _game.World(); }
    engine::Input& Input() { return _game.Input(); }
    const ScreenMapping& Screen() const { return _screen; }
    bool Paused() const { return _pause.Paused(); }
    // The player's cap on frames per second, as in force now; none when never chosen.
    std::optional<int> FrameRateCap() const;

private:
    // False once the window is closed.
    bool PollEvents();
    void OnWindowEvent(const SDL_WindowEvent& e);
    // The window's own keys; true when the key was one of them.
    bool OnWindowKey(SDL_Scancode key);
    void FollowWindowSize();
    void SteerWithKeys();
    engine::FrameImage Capture() const;
    void SaveScreenshotToSaveFolder();

    GameWindow _window;
    // Before the game, so that it outlives the world's audio; none when no sound card opens (the game is silent).
    std::unique_ptr<engine::OpenAlAudioOutput> _sound;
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

}  // namespace app
