// SDL's events as the engine's Input sees them: pixels from the bottom-left, fingers as touches and the first
// one as the pointer, keys by their place on the keyboard.
#include <gtest/gtest.h>

#include "app/SdlInputFeed.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/MathAssertions.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using mathtest::Near;

namespace {

// Only the scancode is set and the key symbol stays zero, so a feed that went by the symbol would
// fail these tests.
SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    return e;
}
// Coordinates are window points from the top-left, as SDL gives them. `which` tells a real mouse
// from the copies SDL makes of touches.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Finger positions are fractions of the window from 0 to 1, measured from the top-left, not
// points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputFeedTest : public ::testing::Test {
protected:
    // Delivered events are read through Input after a step of the world, so each test delivers
    // first, then calls this, then checks.
    void Frame() { world.Step(1.0f / 60.0f); }
    // A high-density window: 270 x 480 points drawn at 540 x 960 pixels.
    app::ScreenMapping screen{270, 480, 540, 960};
    // The order of these three matters: the input is built on the world and the feed on the input.
    engine::World world;
    Input input{world};
    app::SdlInputFeed feed{input};
};

// The window is drawn at two pixels a point and y is turned over: (10, 40) becomes x = 10 * 2 = 20
// and y = (480 - 40) * 2 = 880.
TEST_F(SdlInputFeedTest, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    feed.Deliver(Button(SDL_MOUSEBUTTONDOWN, 10, 40), screen);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Near(Input::MousePosition(), Vector2{20, 880}, 1e-4f));
    feed.Deliver(Motion(110, 40), screen);
    feed.Deliver(Button(SDL_MOUSEBUTTONUP, 110, 40), screen);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Near(Input::MousePosition(), Vector2{220, 880}, 1e-4f));
}

// Fractions scale straight to pixels: (0.5, 0.25) gives x = 0.5 * 540 = 270 and y = (1 - 0.25) *
// 960 = 720, and (0.1, 0.9) gives (54, 96).
TEST_F(SdlInputFeedTest, FingersAreTouchesAndTheFirstDownIsAlsoThePointer) {
    feed.Deliver(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), screen);
    feed.Deliver(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f), screen);
    // SDL's mouse copy of a finger is not a second pointer.
    feed.Deliver(Button(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_TOUCH_MOUSEID), screen);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_TRUE(Near(Input::GetTouch(0).position, Vector2{270, 720}, 1e-3f));
    EXPECT_TRUE(Near(Input::GetTouch(1).position, Vector2{54, 96}, 1e-3f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Had the mouse copy at (200, 200) been taken, the pointer would be at (400, 560) instead of
    // under the first finger.
    EXPECT_TRUE(Near(Input::MousePosition(), Vector2{270, 720}, 1e-3f));

    feed.Deliver(Finger(SDL_FINGERUP, 8, 0.1f, 0.9f), screen);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger lifting leaves the pointer down";
    feed.Deliver(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), screen);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputFeedTest, KeysArePressedOnceAndSteerTheStickWithWasdAndTheArrows) {
    feed.Deliver(Key(SDL_KEYDOWN, SDL_SCANCODE_W), screen);
    feed.Deliver(Key(SDL_KEYDOWN, SDL_SCANCODE_W), screen);  // SDL's key repeat
    feed.Deliver(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), screen);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // W steers up and the left arrow left, each by a full 1. The two add without being scaled to
    // unit length, and the second W press doesn't make it 2.
    EXPECT_TRUE(Near(feed.KeyboardSteering(), Vector2{-1, 1}, 0.0f));
    feed.Deliver(Key(SDL_KEYUP, SDL_SCANCODE_W), screen);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Near(feed.KeyboardSteering(), Vector2{-1, 0}, 0.0f));
    // The left arrow is still held here and gets no key-up event; this call alone must let it go,
    // for both Input and the steering.
    feed.ReleaseEverything();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Near(feed.KeyboardSteering(), Vector2{0, 0}, 0.0f));
}

TEST(SdlKeyTest, KeysMapByTheirPlaceOnTheKeyboard) {
    // Letters and function keys are tried at both ends of their ranges. Zero has its own row
    // because SDL numbers it after 9, not before 1. Caps Lock stands for keys without a
    // counterpart, which give None.
    const std::pair<SDL_Scancode, KeyCode> cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},           {SDL_SCANCODE_R, KeyCode::R},
        {SDL_SCANCODE_Z, KeyCode::Z},           {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},      {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},         {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [scancode, key] : cases)
        EXPECT_EQ(app::KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
}

}  // namespace
