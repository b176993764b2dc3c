#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/input/InputTestSupport.h"

using namespace engine;

namespace {

class AxisTest : public inputtest::InputFixture {};

struct AxisKey {
    const char* axis;
    KeyCode key;
    float sign;  // the direction the key pushes its axis
};

// Every key of both axes: a held key eases its axis toward full deflection at 3 units per second of real time.
TEST_F(AxisTest, HeldKeyEasesToFullInAThirdOfASecond) {
    const AxisKey keys[] = {{"Horizontal", KeyCode::D, 1.0f},        {"Horizontal", KeyCode::RightArrow, 1.0f},
                            {"Horizontal", KeyCode::A, -1.0f},       {"Horizontal", KeyCode::LeftArrow, -1.0f},
                            {"Vertical", KeyCode::W, 1.0f},          {"Vertical", KeyCode::UpArrow, 1.0f},
                            {"Vertical", KeyCode::S, -1.0f},         {"Vertical", KeyCode::DownArrow, -1.0f}};
    struct Row {
        int framesHeld;
        float magnitude;
    };
    // 1/60 s frames: 0.05 a frame, full at the 20th (1/3 s) and not before.
    const Row rows[] = {{1, 0.05f}, {2, 0.10f}, {10, 0.5f}, {19, 0.95f}, {20, 1.0f}, {45, 1.0f}};
    for (const AxisKey& k : keys) {
        SCOPED_TRACE(k.axis);
        SCOPED_TRACE(static_cast<int>(k.key));
        const char* other = std::string(k.axis) == "Horizontal" ? "Vertical" : "Horizontal";
        input.PressKey(k.key);
        int held = 0;
        for (const Row& row : rows) {
            Frames(row.framesHeld - held);
            held = row.framesHeld;
            SCOPED_TRACE(held);
            EXPECT_NEAR(Input::GetAxis(k.axis), k.sign * row.magnitude, 1e-5f);
            EXPECT_EQ(Input::GetAxisRaw(k.axis), k.sign);
            EXPECT_EQ(Input::GetAxis(other), 0.0f);
        }
        // Lands on the target exactly rather than creeping toward it.
        EXPECT_EQ(Input::GetAxis(k.axis), k.sign);
        input.ReleaseKey(k.key);
        Frames(30);
        ASSERT_EQ(Input::GetAxis(k.axis), 0.0f);
    }
}

TEST_F(AxisTest, ReleasedKeyFallsBackAtGravity) {
    input.PressKey(KeyCode::W);
    Frames(30);
    ASSERT_EQ(Input::GetAxis("Vertical"), 1.0f);
    input.ReleaseKey(KeyCode::W);
    struct Row {
        int framesReleased;
        float value;
    };
    const Row rows[] = {{1, 0.95f}, {10, 0.5f}, {19, 0.05f}, {20, 0.0f}, {25, 0.0f}};
    int released = 0;
    for (const Row& row : rows) {
        Frames(row.framesReleased - released);
        released = row.framesReleased;
        SCOPED_TRACE(released);
        EXPECT_NEAR(Input::GetAxis("Vertical"), row.value, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    }
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(AxisTest, ReversingSnapsToZeroBeforeMovingTheOtherWay) {
    input.PressKey(KeyCode::D);
    Frames(10);
    ASSERT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    input.ReleaseKey(KeyCode::D);
    input.PressKey(KeyCode::LeftArrow);
    Frames(1);
    // From 0, one frame's step: not 0.45 (unwinding) nor 0.5 - 0.05 * 2.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);
}

TEST_F(AxisTest, RawAxisIsTheKeysTargetAtOnce) {
    struct Row {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const Row rows[] = {
        {{}, 0.0f, 0.0f},
        {{KeyCode::D}, 1.0f, 0.0f},
        {{KeyCode::LeftArrow}, -1.0f, 0.0f},
        {{KeyCode::A, KeyCode::D}, 0.0f, 0.0f},                  // opposite keys cancel
        {{KeyCode::D, KeyCode::RightArrow}, 1.0f, 0.0f},         // two keys one way are still full, not 2
        {{KeyCode::W, KeyCode::LeftArrow}, -1.0f, 1.0f},
        {{KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow}, 0.0f, 0.0f},
        {{KeyCode::Space, KeyCode::E}, 0.0f, 0.0f},              // keys of no axis
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.horizontal) + "," + testing::PrintToString(row.vertical));
        for (KeyCode key : row.held) input.PressKey(key);
        Frames(1);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), row.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), row.vertical);
        for (KeyCode key : row.held) input.ReleaseKey(key);
        Frames(30);
    }
}

TEST_F(AxisTest, EasesOnRealTimeWhileTheGameIsPaused) {
    world.Clock().SetTimeScale(0.0f);
    input.PressKey(KeyCode::D);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
}

TEST_F(AxisTest, MouseAxesFollowThePointersMotionThisFrame) {
    input.PointerMove({100.0f, 100.0f});
    Frames(1);
    // Two moves in one frame add up: +30, -20 pixels.
    input.PointerMove({120.0f, 90.0f});
    input.PointerMove({130.0f, 80.0f});
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 3.0f, 1e-5f);
    // No motion: back to 0 at once, no easing.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    // Landing elsewhere is not a swipe; the drag after it and the lift's last move are.
    input.PointerDown({400.0f, 500.0f});
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    input.PointerMove({410.0f, 500.0f});
    input.PointerUp({410.0f, 530.0f});
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), 3.0f, 1e-5f);
}

TEST_F(AxisTest, UnknownAxisNameIsRejectedWithTheKnownOnes) {
    for (auto read : {&Input::GetAxis, &Input::GetAxisRaw}) {
        try {
            read("Jump");
            ADD_FAILURE() << "no failure for an unknown axis";
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "axisName");
            EXPECT_STREQ(e.what(), "Unknown axis 'Jump'. Known axes: Horizontal, Vertical, Mouse X, Mouse Y.");
        }
    }
    // Names are exact: case matters.
    EXPECT_THROW(Input::GetAxis("horizontal"), ArgumentOutOfRange);
}

}  // namespace
