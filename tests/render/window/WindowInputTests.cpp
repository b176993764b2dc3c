// The shipped first level in a real window, steered and paused by the window's own events as a player makes them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/math/Vector3.h"
#include "game/rules/GameSessionTimer.h"
#include "render/window/Pixels.h"
#include "render/window/ShippedWindow.h"

using engine::Vector3;
using rendertest::ShippedWindow;

namespace {

// Frames a drag is held, and the least the player must have walked by then (it runs at 5 m/s).
constexpr int kHeldFrames = 40;
constexpr float kClearDistance = 1.5f;

// On the ground, as the camera films it: where its view's up and right point.
Vector3 Flat(Vector3 v) { return Vector3{v.x, 0.0f, v.z}.normalized(); }

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(game.StepIntoFirstLevel()); }

    // A press in the joystick's area (the lower part of the screen), dragged by (dx, dy) window points over two
    // frames and held there.
    void PressAndDrag(int dx, int dy) {
        ShippedWindow::PushMouseButton(true, kPressX, kPressY);
        game.Step();
        ShippedWindow::PushMouseMotion(kPressX + dx / 2, kPressY + dy / 2, dx / 2, dy / 2);
        game.Step();
        ShippedWindow::PushMouseMotion(kPressX + dx, kPressY + dy, dx - dx / 2, dy - dy / 2);
    }

    static constexpr int kPressX = 270, kPressY = 700;
    rendertest::TempFolder saves;
    ShippedWindow game{saves.Path()};
};

struct Drag {
    const char* name;
    int dx, dy;  // window points, y down
    bool right;  // toward the camera's right on the ground, else its up (away from the camera)
};

void PrintTo(const Drag& drag, std::ostream* out) { *out << drag.name; }

class WindowDragTest : public WindowInputTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(WindowDragTest, WalksThePlayerTheWayTheDragGoesOnTheScreen) {
    const Drag& drag = GetParam();
    const engine::Transform& eye = game.Camera()->GetTransform();
    const Vector3 expected = drag.right ? Flat(eye.Right()) : Flat(eye.Forward());
    const Vector3 start = game.PlayerPosition();
    PressAndDrag(drag.dx, drag.dy);

    game.Step(kHeldFrames);

    const Vector3 walked = game.PlayerPosition() - start;
    const float along = Vector3::Dot(walked, expected);
    const float across = Vector3{walked.x - along * expected.x, 0.0f, walked.z - along * expected.z}.magnitude();
    EXPECT_FALSE(game.Session().Paused());
    EXPECT_GT(along, kClearDistance) << "walked " << walked.x << ", " << walked.z;
    EXPECT_LT(across, 0.2f * along) << "walked " << walked.x << ", " << walked.z;
}

INSTANTIATE_TEST_SUITE_P(OnTheStick, WindowDragTest,
                         ::testing::Values(Drag{"Up", 0, -100, false}, Drag{"Right", 100, 0, true}),
                         [](const ::testing::TestParamInfo<Drag>& info) { return std::string(info.param.name); });

TEST_F(WindowInputTest, APlayerNotDraggedStaysWhereTheyAre) {
    const Vector3 start = game.PlayerPosition();
    game.Step(kHeldFrames);
    EXPECT_LT(Vector3::Distance(game.PlayerPosition(), start), 0.05f) << "untouched";
    // Pressed and held without moving: the stick's centre is where the press landed.
    ShippedWindow::PushMouseButton(true, kPressX, kPressY);
    game.Step(kHeldFrames);
    EXPECT_LT(Vector3::Distance(game.PlayerPosition(), start), 0.05f) << "held still";
}

TEST_F(WindowInputTest, LosingFocusPausesTheGameUnderADimmedScreenUntilAClick) {
    auto* timer = game.World().FindObjectOfType<game::GameSessionTimer>();
    ASSERT_NE(timer, nullptr);
    PressAndDrag(0, -100);
    game.Step(10);

    ShippedWindow::PushFocusLost();
    game.Step();
    ASSERT_TRUE(game.Session().Paused());
    EXPECT_EQ(game.World().Clock().TimeScale(), 0.0f);
    const Vector3 held = game.PlayerPosition();
    const float secondsLeft = timer->timeToLose, gameTime = game.World().Clock().Time();
    game.Step(120);
    const engine::FrameImage paused = game.StepAndCapture();
    EXPECT_LT(Vector3::Distance(game.PlayerPosition(), held), 1e-4f) << "the drag was let go and the world stopped";
    EXPECT_EQ(timer->timeToLose, secondsLeft);
    EXPECT_EQ(game.World().Clock().Time(), gameTime);

    ShippedWindow::PushMouseButton(true, kPressX, kPressY);
    ShippedWindow::PushMouseButton(false, kPressX, kPressY);
    const engine::FrameImage resumed = game.StepAndCapture();
    EXPECT_FALSE(game.Session().Paused());
    EXPECT_EQ(game.World().Clock().TimeScale(), 1.0f);
    // The frame a click later is the same picture undimmed: nearly every sampled pixel was darker by about the
    // overlay's share (what moved in that one frame may differ).
    int darker = 0, samples = 0;
    for (int y = 10; y < paused.height; y += 50)
        for (int x = 10; x < paused.width; x += 50, ++samples) {
            const engine::Vector2 at{static_cast<float>(x), static_cast<float>(y)};
            const float dimmed = rendertest::Brightness(rendertest::PixelAt(paused, at));
            const float shown = rendertest::Brightness(rendertest::PixelAt(resumed, at));
            if (dimmed < 0.6f * shown + 0.02f && dimmed > 0.3f * shown - 0.02f) ++darker;
        }
    EXPECT_GE(darker, samples * 9 / 10) << darker << " of " << samples << " sampled pixels dimmed";

    game.Step(90);
    EXPECT_GT(game.World().Clock().Time(), gameTime + 1.0f);
    EXPECT_LT(timer->timeToLose, secondsLeft) << "the level's timer counts on";
}

TEST_F(WindowInputTest, AnotherWindowLosingFocusLeavesTheGameRunning) {
    // As a window closed before this one opened still has its last events queued.
    ShippedWindow::PushFocusLost(ShippedWindow::WindowId() + 1);
    game.Step();
    EXPECT_FALSE(game.Session().Paused());
    EXPECT_EQ(game.World().Clock().TimeScale(), 1.0f);
}

}  // namespace
