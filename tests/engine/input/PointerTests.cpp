/*
 * Feeds mouse-style pointer events and finger touches to Input and checks what its static readers
 * answer once the world has stepped. Events queue up between steps and take effect together at the
 * next one, so a test feeds, steps, then reads. The pointer folds a whole press and lift into one
 * frame, while a touch spreads them over two so that its phases stay distinct. The last tests
 * cover rejected arguments and the screen size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/input/InputTestSupport.h"

using namespace engine;

namespace {

class PointerTest : public inputtest::InputFixture {};

TEST_F(PointerTest, PrimaryPointerIsLatchedPerFrame) {
    struct Seen {
        bool held, down, up;
        Vector2 position;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // The reading is taken after the step, which works because the latched state stays as it is
    // until the next step.
    auto frame = [&](const std::function<void()>& feed) {
        feed();
        Frames(1);
        seen.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                        Input::MousePosition()});
    };
    frame([] {});
    frame([&] { input.PointerDown({10.0f, 20.0f}); });
    frame([&] { input.PointerMove({15.0f, 25.0f}); });
    frame([&] { input.PointerUp({18.0f, 30.0f}); });
    frame([] {});
    // A quick tap: down and up inside one frame are both seen by it.
    frame([&] {
        input.PointerDown({100.0f, 200.0f});
        input.PointerUp({101.0f, 200.0f});
    });
    frame([] {});
    // Up then down again within a frame (a fast double tap): still held, and both edges seen.
    frame([&] { input.PointerDown({50.0f, 50.0f}); });
    frame([&] {
        input.PointerUp({50.0f, 50.0f});
        input.PointerDown({60.0f, 70.0f});
    });
    // Held tells how the frame ended, while down and up tell what happened during it, so the tap
    // reads false, true, true and the double tap true, true, true. The position outlives the lift:
    // it stays at 18, 30 through the idle frame instead of returning to the origin.
    EXPECT_EQ(seen, (std::vector<Seen>{{false, false, false, {0.0f, 0.0f}},
                                       {true, true, false, {10.0f, 20.0f}},
                                       {true, false, false, {15.0f, 25.0f}},
                                       {false, false, true, {18.0f, 30.0f}},
                                       {false, false, false, {18.0f, 30.0f}},
                                       {false, true, true, {101.0f, 200.0f}},
                                       {false, false, false, {101.0f, 200.0f}},
                                       {true, true, false, {50.0f, 50.0f}},
                                       {true, true, true, {60.0f, 70.0f}}}));
    // The second press of the double tap replaces the first one's 50, 50.
    EXPECT_EQ(Input::MouseDownPosition(), (Vector2{60.0f, 70.0f}));
}

TEST_F(PointerTest, FeedingDoesNotChangeTheFrameInProgress) {
    input.PointerDown({10.0f, 10.0f});
    Frames(1);
    // No step follows this lift, so the button must still read as held and the 30 pixels of travel
    // must not reach the axis yet.
    input.PointerUp({40.0f, 10.0f});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10.0f, 10.0f}));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(PointerTest, TouchesGoThroughTheirPhasesAcrossFrames) {
    using P = TouchPhase;
    std::vector<std::vector<Touch>> frames;
    auto frame = [&](const std::function<void()>& feed) {
        feed();
        Frames(1);
        // A list is added even when there are no touches, which keeps the index in frames equal to
        // the frame number; the last frame relies on this with its empty list.
        std::vector<Touch>& now = frames.emplace_back();
        for (int i = 0; i < Input::TouchCount(); ++i) now.push_back(Input::GetTouch(i));
    };
    frame([&] { input.TouchBegan(7, {10.0f, 10.0f}); });
    frame([&] {
        input.TouchMoved(7, {12.0f, 10.0f});
        input.TouchMoved(7, {15.0f, 14.0f});  // moves within a frame add up
    });
    frame([&] { input.TouchBegan(3, {300.0f, 400.0f}); });
    frame([&] {
        input.TouchEnded(7, {16.0f, 14.0f});
        input.TouchMoved(3, {300.0f, 410.0f});
    });
    frame([] {});
    // Lands and lifts within one frame: Began now, Ended in the next frame.
    frame([&] {
        input.TouchBegan(9, {5.0f, 5.0f});
        // This move is folded into the Began entry, which reports 6, 5 with no delta. The lift
        // waits for the next frame, where Ended reports 7, 5 and a delta of 1, 0.
        input.TouchMoved(9, {6.0f, 5.0f});
        input.TouchEnded(9, {7.0f, 5.0f});
    });
    frame([] {});
    frame([&] { input.TouchEnded(3, {300.0f, 410.0f}); });
    frame([] {});

    // Touches are listed in the order they landed, not by finger id, so 7 comes before 3. An ended
    // touch is still listed in the frame that reports Ended and is gone in the one after. Deltas
    // count from the previous frame's position: 10, 10 to 15, 14 gives 5, 4 over two moves.
    const std::vector<std::vector<Touch>> expected{
        {{7, {10.0f, 10.0f}, {0.0f, 0.0f}, P::Began}},
        {{7, {15.0f, 14.0f}, {5.0f, 4.0f}, P::Moved}},
        {{7, {15.0f, 14.0f}, {0.0f, 0.0f}, P::Stationary}, {3, {300.0f, 400.0f}, {0.0f, 0.0f}, P::Began}},
        {{7, {16.0f, 14.0f}, {1.0f, 0.0f}, P::Ended}, {3, {300.0f, 410.0f}, {0.0f, 10.0f}, P::Moved}},
        {{3, {300.0f, 410.0f}, {0.0f, 0.0f}, P::Stationary}},
        {{3, {300.0f, 410.0f}, {0.0f, 0.0f}, P::Stationary}, {9, {6.0f, 5.0f}, {0.0f, 0.0f}, P::Began}},
        {{3, {300.0f, 410.0f}, {0.0f, 0.0f}, P::Stationary}, {9, {7.0f, 5.0f}, {1.0f, 0.0f}, P::Ended}},
        {{3, {300.0f, 410.0f}, {0.0f, 0.0f}, P::Ended}},
        {},
    };
    // The size checks are ASSERTs because the loops index both lists together; going on after a
    // mismatch could read past the end of the shorter one.
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(frames[f].size(), expected[f].size());
        for (std::size_t i = 0; i < frames[f].size(); ++i) {
            EXPECT_EQ(frames[f][i].fingerId, expected[f][i].fingerId);
            EXPECT_EQ(frames[f][i].position, expected[f][i].position);
            EXPECT_EQ(frames[f][i].deltaPosition, expected[f][i].deltaPosition);
            EXPECT_EQ(frames[f][i].phase, expected[f][i].phase);
        }
    }
}

TEST_F(PointerTest, AFingerIdReusedWithinAFrameIsANewTouchInTheNext) {
    input.TouchBegan(1, {10.0f, 10.0f});
    Frames(1);
    input.TouchEnded(1, {10.0f, 10.0f});
    // The new landing must not merge with the ending touch of the same id. The first step reports
    // only the Ended at 10, 10, and the Began at 200, 50 is held back for the second.
    input.TouchBegan(1, {200.0f, 50.0f});
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10.0f, 10.0f}));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200.0f, 50.0f}));
}

TEST_F(PointerTest, OutOfRangeRequestsNameTheirArgument) {
    input.TouchBegan(1, {10.0f, 10.0f});
    Frames(1);
    // With one touch down only index 0 is valid, so these two values sit just outside either end
    // of the range.
    for (int index : {-1, 1}) {
        try {
            Input::GetTouch(index);
            ADD_FAILURE() << "no failure for touch " << index;
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
    }
    try {
        Input::GetMouseButton(1);
        ADD_FAILURE() << "no failure for button 1";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "button");
    }
}

TEST_F(PointerTest, ScreenIsAPortraitPhoneUntilTold) {
    EXPECT_EQ(Input::ScreenWidth(), 540);
    EXPECT_EQ(Input::ScreenHeight(), 960);
    input.SetScreenSize(1080, 2340);
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    EXPECT_EQ(Input::ScreenHeight(), 2340);
    EXPECT_THROW(input.SetScreenSize(0, 100), ArgumentOutOfRange);
    EXPECT_THROW(input.SetScreenSize(100, -1), ArgumentOutOfRange);
    // Both rejected calls carried a width other than 1080, so this shows that a refused size
    // leaves the earlier one in place.
    EXPECT_EQ(Input::ScreenWidth(), 1080);
}

}  // namespace
