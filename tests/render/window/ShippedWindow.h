#pragma once
// The game as it ships, in a real window on the test's display: the build's own content, a save folder of its
// own, and frames of a fixed length, driven by events pushed into SDL's queue as the window system would deliver
// them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowSession.h"
#include "engine/camera/Camera.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/units/UnitTag.h"
#include "support/GameStatics.h"

namespace rendertest {

// A fresh folder under the system's temporary one, removed with what it holds.
class TempFolder {
public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "rankfire-window-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder like " + name);
        _path = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class ShippedWindow {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    // Seeded alike every time, saving into `saveDir`.
    explicit ShippedWindow(const std::filesystem::path& saveDir, app::Options options = {}) : _options(options) {
        support::ResetGameStatics();
        _options.seed = 1;
        _options.saveDir = saveDir.string();
        _session = std::make_unique<app::WindowSession>(_options);
    }
    ~ShippedWindow() {
        _session->Quit();
        _session.reset();
        engine::content::ContentLibrary::Get().SetRoot("");
        engine::content::SceneManager::Reset();
        support::ResetGameStatics();
    }
    ShippedWindow(const ShippedWindow&) = delete;
    ShippedWindow& operator=(const ShippedWindow&) = delete;

    app::WindowSession& Session() { return *_session; }
    engine::World& World() { return _session->World(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(_session->StepFrame(kFrameDelta)) << "the window closed";
    }
    // The frame drawn by one more step.
    engine::FrameImage StepAndCapture() {
        engine::FrameImage frame;
        EXPECT_TRUE(_session->StepFrame(kFrameDelta, &frame)) << "the window closed";
        return frame;
    }
    // The boot scene moves on to the first level, whose start overlay a click in the middle of the window takes
    // away; its units are in place a few frames after it loads.
    void StepIntoFirstLevel() {
        for (int i = 0; i < 120 && engine::content::SceneManager::ActiveSceneName() != "Level_1"; ++i) Step();
        ASSERT_EQ(engine::content::SceneManager::ActiveSceneName(), "Level_1");
        Step(5);
        const engine::Vector2 middle = ScreenSize() * 0.5f;
        PushMouseButton(true, static_cast<int>(middle.x), static_cast<int>(middle.y));
        Step();
        PushMouseButton(false, static_cast<int>(middle.x), static_cast<int>(middle.y));
        Step(2);
        ASSERT_NE(Player(), nullptr);
        ASSERT_NE(Camera(), nullptr);
    }

    game::Player* Player() { return World().FindObjectOfType<game::Player>(); }
    engine::Vector3 PlayerPosition() { return Player()->GetTransform().Position(); }
    const engine::Camera* Camera() { return World().FindObjectOfType<engine::Camera>(); }
    engine::Vector2 ScreenSize() const {
        return {static_cast<float>(_session->Screen().pixelWidth), static_cast<float>(_session->Screen().pixelHeight)};
    }

    // Events as the window system sends them: window points, origin at the top-left.
    static void PushMouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void PushMouseMotion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    static void PushKey(SDL_Scancode key) {
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = WindowId();
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.keysym.sym = SDL_GetKeyFromScancode(key);
            Push(e);
        }
    }
    static void PushFocusLost(Uint32 windowId = WindowId()) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
    }

    // The session's window: the one its GL context is current on.
    static Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

private:
    static void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    app::Options _options;
    std::unique_ptr<app::WindowSession> _session;
};

}  // namespace rendertest
