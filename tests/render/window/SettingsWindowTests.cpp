// The settings window of the shipped first level, opened, used and closed by real clicks in a real window, and
// the mute key.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/camera/CameraShaker.h"
#include "game/persistence/ComfortSettings.h"
#include "game/persistence/ComfortSettingsInForce.h"
#include "game/rules/GameSessionTimer.h"
#include "game/ui/SettingsWindow.h"
#include "render/window/Pixels.h"
#include "render/window/ShippedWindow.h"

using rendertest::ShippedWindow;

namespace {

// Plays the shipped first level in a real window and works its settings through pushed mouse and
// key events. SetUp steps the game into the level; Hud() then walks down the HUD by object names,
// and Click() turns an object's rectangle into a press and a release. Events take effect when the
// game is stepped, so every push is followed by a step before anything is checked. Results are
// read from the window's labels, the settings in force, the stored copy and the systems that obey
// them.
class ShippedSettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(game.StepIntoFirstLevel()); }

    // The HUD's object down this path of names.
    engine::Transform& Hud(std::initializer_list<std::string_view> path) {
        engine::SceneObject* hud = game.World().FindObject("HUD");
        EXPECT_NE(hud, nullptr);
        engine::Transform* at = &hud->GetTransform();
        for (std::string_view name : path) {
            engine::Transform* next = at->Find(name);
            EXPECT_NE(next, nullptr) << name;
            // A function that returns a value cannot use ASSERT macros, so a missing name is
            // recorded as a failure and the last object reached is returned in place of a null
            // reference.
            if (next == nullptr) return *at;
            at = next;
        }
        return *at;
    }
    game::SettingsWindow& Window() { return *Hud({"Settings Window"}).GetComponent<game::SettingsWindow>(); }
    std::string Label(std::initializer_list<std::string_view> path) {
        return Hud(path).GetComponent<engine::TextLabel>()->text;
    }
    // A press and release at `along` (0 left .. 1 right) across the object's rect, half way up, in window points.
    void Click(engine::Transform& target, float along = 0.5f) {
        const engine::Rect rect = target.GetComponent<engine::RectTransform>()->ScreenRect();
        const app::ScreenMapping& screen = game.Session().Screen();
        const float x = rect.min.x + along * rect.width(), y = rect.center().y;
        // The rectangle is in pixels counted from the bottom, while mouse events are in window
        // points counted from the top, so both axes are scaled and y is flipped. With 960 pixels
        // on 480 points, y = 900 becomes (960 - 900) * 480 / 960 = 30.
        const int px = static_cast<int>(x * screen.windowWidth / screen.pixelWidth);
        const int py = static_cast<int>((screen.pixelHeight - y) * screen.windowHeight / screen.pixelHeight);
        // Press and release each get a step of their own, so the game meets them in separate
        // frames.
        ShippedWindow::PushMouseButton(true, px, py);
        game.Step();
        ShippedWindow::PushMouseButton(false, px, py);
        game.Step();
    }

    // Declared before the game, which is built with its path, and therefore destroyed after it.
    rendertest::TempFolder saves;
    ShippedWindow game{saves.Path()};
};

TEST_F(ShippedSettingsWindowTest, TheGearOpensTheWindowWhichHoldsTheLevelUntilItIsClosed) {
    auto* timer = game.World().FindObjectOfType<game::GameSessionTimer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_FALSE(Window().IsOpen());
    // Taken before the window opens, as the undimmed picture for the brightness comparison below.
    const engine::FrameImage playing = game.StepAndCapture();

    Click(Hud({"Safe Area", "Settings Button"}));
    ASSERT_TRUE(Window().IsOpen());
    EXPECT_EQ(game.World().Clock().TimeScale(), 0.0f);
    EXPECT_FALSE(game.Session().Paused()) << "the window's clicks go to the settings, not to a resume";
    // Read once the window is open, because the timer runs until then. With a time scale of 0 the
    // comparisons after 60 steps can be exact.
    const float secondsLeft = timer->timeToLose;
    const engine::Vector3 held = game.PlayerPosition();
    game.Step(60);
    EXPECT_EQ(timer->timeToLose, secondsLeft);
    EXPECT_EQ(game.PlayerPosition(), held);
    // The panel's dark blue fills the middle of the screen, inside its margin, over a dimmed level beside it.
    const engine::FrameImage shown = game.StepAndCapture();
    const float middle = game.ScreenSize().y * 0.5f;
    // Both points are at half height: x = 55 falls on the panel, x = 15 in the margin where the
    // level shows through.
    const engine::Vector2 panel{55.0f, middle}, beside{15.0f, middle};
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(shown, panel), {30 / 255.0f, 37 / 255.0f, 48 / 255.0f}));
    EXPECT_LT(rendertest::Brightness(rendertest::PixelAt(shown, beside)),
              0.5f * rendertest::Brightness(rendertest::PixelAt(playing, beside)));

    Click(Hud({"Settings Window", "Panel", "Close Button"}));
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_EQ(game.World().Clock().TimeScale(), 1.0f);
    // Steps on after closing, since a time scale back at 1 does not by itself prove that the timer
    // moves again.
    game.Step(90);
    EXPECT_LT(timer->timeToLose, secondsLeft) << "the level's timer counts on";
}

TEST_F(ShippedSettingsWindowTest, EachControlChangesItsSettingAtOnceAndStoresIt) {
    Click(Hud({"Safe Area", "Settings Button"}));
    ASSERT_TRUE(Window().IsOpen());
    // The starting labels are checked first, so the values found after the clicks are known to be
    // changes.
    EXPECT_EQ(Label({"Settings Window", "Panel", "Camera Shake", "Label"}), "Camera shake: on");
    EXPECT_EQ(Label({"Settings Window", "Panel", "Master", "Label"}), "Master 100%");

    // For a bar the place of the click is the value: a quarter of the way along asks for 0.25, and
    // the left end for exactly 0. The rows clicked below use the default middle.
    Click(Hud({"Settings Window", "Panel", "Master", "Bar"}), 0.25f);
    Click(Hud({"Settings Window", "Panel", "Music", "Bar"}), 0.0f);
    Click(Hud({"Settings Window", "Panel", "Camera Shake"}));
    Click(Hud({"Settings Window", "Panel", "Vibration"}));
    Click(Hud({"Settings Window", "Panel", "Frame Rate"}));
    Click(Hud({"Settings Window", "Panel", "Left Handed"}));

    const game::ComfortSettings& now = game::ComfortSettingsInForce::Current();
    // Click() cuts its position down to a whole window point, so the volume can land slightly
    // beside 0.25.
    EXPECT_NEAR(now.masterVolume, 0.25f, 0.011f);
    EXPECT_EQ(now.musicVolume, 0.0f);
    EXPECT_FALSE(now.cameraShake);
    EXPECT_FALSE(now.vibration);
    EXPECT_TRUE(now.leftHandedJoystick);
    EXPECT_EQ(now.frameRateCap, 30);
    // Compares what was stored with what is in force, without closing the window first: each
    // change is saved as it is made.
    EXPECT_EQ(game::ComfortSettings::Stored(), now);
    // Honoured by the running game, not only stored.
    EXPECT_EQ(engine::AudioSystem::Get().MasterVolume(), now.masterVolume);
    EXPECT_FALSE(game::CameraShaker::ShakeEnabled());
    EXPECT_EQ(game.Session().FrameRateCap(), 30);
    EXPECT_EQ(Label({"Settings Window", "Panel", "Camera Shake", "Label"}), "Camera shake: off");
    EXPECT_EQ(Label({"Settings Window", "Panel", "Frame Rate", "Label"}), "Frame rate: 30");
    // Built from the actual volume and not from 0.25, because of that same rounding: 0.247, for
    // example, would read "Master 25%".
    EXPECT_EQ(Label({"Settings Window", "Panel", "Master", "Label"}),
              "Master " + std::to_string(std::lround(now.masterVolume * 100.0f)) + "%");
}

TEST_F(ShippedSettingsWindowTest, MMutesAndUnmutesAndTheChoiceIsStored) {
    const float before = engine::AudioSystem::Get().MasterVolume();
    // With a volume of 0 at the start, muted and unmuted could not be told apart.
    ASSERT_GT(before, 0.0f);
    ShippedWindow::PushKey(SDL_SCANCODE_M);
    game.Step();
    EXPECT_EQ(engine::AudioSystem::Get().MasterVolume(), 0.0f);
    EXPECT_EQ(game::ComfortSettings::Stored().masterVolume, 0.0f);
    ShippedWindow::PushKey(SDL_SCANCODE_M);
    game.Step();
    // Exact equality: unmuting must bring back the very value that was in force before, both in
    // the audio system and in the stored settings.
    EXPECT_EQ(engine::AudioSystem::Get().MasterVolume(), before);
    EXPECT_EQ(game::ComfortSettings::Stored().masterVolume, before);

    // With the settings open, their master volume follows the key.
    Click(Hud({"Safe Area", "Settings Button"}));
    ASSERT_TRUE(Window().IsOpen());
    // The second press had unmuted, so this third one mutes again, now with the window open, and
    // its label must change without a click.
    ShippedWindow::PushKey(SDL_SCANCODE_M);
    game.Step();
    EXPECT_EQ(Label({"Settings Window", "Panel", "Master", "Label"}), "Master 0%");
}

}  // namespace
