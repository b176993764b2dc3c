/*
 * Checks how a tween turns elapsed time into values: easing, delays, loops, relative ends,
 * creation order and the two clocks. Most tests feed exact deltas to the manager through the
 * fixture's Advance, which moves game time and real time together, and then read what the setter
 * callback or the transform received. The time scale test goes through World::Step instead,
 * because there the two clocks must drift apart. Deltas are often chosen to end inside a loop or
 * past a delay, so that lost or doubled leftover time shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/MathAssertions.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using mathtest::Near;

namespace {

class TweenTimingTest : public tweentest::TweenTest {};

TEST_F(TweenTimingTest, LinearMoveIsHalfwayAtHalfTimeAndLandsExactlyOnTheEnd) {
    Transform& t = Make("Mover", {1.0f, -2.0f, 0.5f});
    int completions = 0;
    const Vector3 to{2.1f, 4.7f, -6.3f};
    Tween tween = DOMove(t, to, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Advance(0.5f);
    EXPECT_TRUE(Near(t.Position(), {1.55f, 1.35f, -2.9f}, 1e-5f));
    EXPECT_TRUE(tween.IsPlaying());
    Advance(0.3f);
    Advance(0.3f);  // overshoots the end: still lands on it, not past it
    // Compared exactly, unlike the halfway point: the final write must give the requested end
    // itself, with no rounding left over from interpolation.
    EXPECT_EQ(t.Position(), to);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());  // auto-killed
    Advance(1.0f);
    EXPECT_EQ(completions, 1);
}

// Ease-out quad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75. Linear would give 0.5 and
// ease-in quad 0.25.
TEST_F(TweenTimingTest, NewTweensEaseOutQuadByDefault) {
    float value = 0.0f;
    DOValue(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTimingTest, TweensAdvanceInCreationOrderEvenInRecycledSlots) {
    std::vector<std::string> order;
    auto writer = [&](const char* name) {
        return DOValue(0.0f, 1.0f, 10.0f, [&order, name](float) { order.push_back(name); });
    };
    Tween first = writer("first");
    writer("second");
    writer("third");
    first.Kill();
    Advance(0.1f);  // the killed tween's slot is free again after this
    writer("fourth");
    writer("fifth");
    // Drops the writes made so far, so that the list holds a single frame's order. A manager that
    // walked its slots by index could run "fourth" first, in the slot "first" gave up.
    order.clear();
    Advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third", "fourth", "fifth"}));
}

TEST_F(TweenTimingTest, TweenCreatedDuringAnAdvanceFirstMovesAtTheNextOne) {
    float late = -1.0f;
    int lateCalls = 0;
    DelayedCall(0.5f, [&] {
        DOValue(0.0f, 1.0f, 1.0f, [&](float v) {
            late = v;
            ++lateCalls;
        }).SetEase(Ease::Linear);
    });
    Advance(0.75f);  // the call fires with 0.25 s of the frame unused: the new tween does not get it
    EXPECT_EQ(lateCalls, 0);
    // Had the new tween been given the 0.25 s left over from the previous frame, it would read 0.5
    // here.
    Advance(0.25f);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_FLOAT_EQ(late, 0.25f);
}

TEST_F(TweenTimingTest, RelativeEndIsAddedToTheStartFoundWhenTheDelayEnds) {
    Transform& t = Make("Mover", {3.0f, 0.0f, 0.0f});
    DOMove(t, {1.0f, 2.0f, 0.0f}, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    Advance(0.25f);
    EXPECT_EQ(t.Position(), (Vector3{3.0f, 0.0f, 0.0f}));  // waiting: untouched
    t.SetPosition({10.0f, 0.0f, 0.0f});                    // moved by the game during the delay
    // The delay ends exactly here with no time to spare, so the start is taken as x = 10 and
    // nothing has moved yet. The end becomes 10 + 1 = 11; a start taken at creation would have led
    // to 3 + 1 = 4.
    Advance(0.25f);
    EXPECT_EQ(t.Position(), (Vector3{10.0f, 0.0f, 0.0f}));
    Advance(0.5f);
    EXPECT_TRUE(Near(t.Position(), {10.5f, 1.0f, 0.0f}, 1e-5f));
    Advance(0.5f);
    EXPECT_EQ(t.Position(), (Vector3{11.0f, 2.0f, 0.0f}));

    float value = 0.0f;
    // For a value tween the relative end is added to the given start: 5 + (-2) = 3. The default
    // ease does not matter, as only the end is checked.
    DOValue(5.0f, -2.0f, 1.0f, [&](float v) { value = v; }).SetRelative();
    Advance(1.0f);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTimingTest, DelayHoldsEverythingAndRestartReplaysItOnlyWhenAsked) {
    float value = -1.0f;
    int calls = 0;
    Tween tween = DOValue(0.0f, 10.0f, 1.0f, [&](float v) {
                      value = v;
                      ++calls;
                  })
                      .SetDelay(1.0f)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false);
    Advance(0.75f);
    EXPECT_EQ(calls, 0);
    Advance(0.5f);  // 0.25 s past the delay
    EXPECT_FLOAT_EQ(value, 2.5f);

    tween.Restart();  // back to the start at once, then the delay again
    EXPECT_EQ(value, 0.0f);
    // Restart may itself call the setter to write the start value, so the count is taken after it.
    // What follows checks only that the delay stays silent.
    const int callsAtRestart = calls;
    Advance(0.5f);
    EXPECT_EQ(calls, callsAtRestart);
    Advance(0.75f);
    EXPECT_FLOAT_EQ(value, 2.5f);

    // Passing false skips the delay: 0.25 s is already a quarter of the way, where the full replay
    // above needed 1.25 s.
    tween.Restart(false);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTimingTest, LoopsAtQuarterPoints) {
    struct Case {
        LoopType type;
        float time;
        float expected;
    };
    // Each loop runs 0 to 4 in one second. At 1.25 s Restart is back at 1, Yoyo is on its way down
    // at 4 - 1 = 3, and Incremental has moved its range up to 4..8 and gives 5. At exactly 2 s the
    // tween must rest on the end of its last loop, not wrap into a third.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1.0f}, {LoopType::Restart, 0.75f, 3.0f}, {LoopType::Restart, 1.25f, 1.0f},
        {LoopType::Restart, 1.75f, 3.0f}, {LoopType::Restart, 2.0f, 4.0f},  {LoopType::Yoyo, 0.25f, 1.0f},
        {LoopType::Yoyo, 0.75f, 3.0f},    {LoopType::Yoyo, 1.25f, 3.0f},    {LoopType::Yoyo, 1.75f, 1.0f},
        {LoopType::Yoyo, 2.0f, 0.0f},     {LoopType::Incremental, 1.25f, 5.0f}, {LoopType::Incremental, 2.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " at " << c.time);
        float value = -1.0f;
        int steps = 0, completions = 0;
        Tween tween = DOValue(0.0f, 4.0f, 1.0f, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(2, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
        Advance(c.time);  // in one go: crossing a loop boundary within a frame
        EXPECT_EQ(value, c.expected);
        const bool done = c.time >= 2.0f;
        EXPECT_EQ(completions, done ? 1 : 0);
        // The last loop counts as a step as well as completing the tween, hence two steps at 2 s.
        EXPECT_EQ(steps, done ? 2 : (c.time > 1.0f ? 1 : 0));
        EXPECT_EQ(tween.IsActive(), !done);
        // Unfinished rows leave a live tween whose callbacks refer to this pass's locals, so it
        // must go before they do.
        Tweens().KillAll();
    }
}

TEST_F(TweenTimingTest, LeftoverTimeRunsOnIntoTheNextLoop) {
    float value = 0.0f;
    int steps = 0;
    DOValue(0.0f, 1.0f, 0.4f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnStepComplete([&] { ++steps; });
    // Dropping the leftover at each boundary would lose 0.1 s twice and leave the value at 0
    // instead of 0.2 / 0.4 = 0.5.
    Advance(0.25f, 4);  // 1 s: two loops of 0.4 s and 0.2 s into the third
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Advance(0.8f);  // two more boundaries inside a single frame
    EXPECT_EQ(steps, 4);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTimingTest, IncrementalLoopsForeverKeepGrowingTheEnd) {
    Transform& t = Make("Walker", {0.0f, 1.0f, 0.0f});
    // Each loop shifts the range by end minus start, here (1, 0, 0.5), not by the end itself: y
    // therefore stays at 1 however many loops pass.
    Tween tween = DOMove(t, {1.0f, 1.0f, 0.5f}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Advance(0.1f, 55);
    EXPECT_TRUE(Near(t.Position(), {5.5f, 1.0f, 2.75f}, 1e-4f));
    EXPECT_EQ(tween.CompletedLoops(), 5);
    // Every frame now crosses two loop boundaries. The tolerance below is wider because float
    // error grows with the distance.
    Advance(2.0f, 50);  // 105.5 s in
    EXPECT_TRUE(Near(t.Position(), {105.5f, 1.0f, 52.75f}, 1e-3f));
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTimingTest, ScaledTweensFreezeAtTimeScaleZeroWhileRealTimeOnesAndDelayedCallsGoOn) {
    float scaled = 0.0f, real = 0.0f;
    int realCalls = 0, scaledCalls = 0;
    DOValue(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    DOValue(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    DelayedCall(0.5f, [&] { ++realCalls; });
    // The last argument false puts the call on game time; the one above, left at its default, runs
    // on real time.
    DelayedCall(0.5f, [&] { ++scaledCalls; }, false);

    world.Clock().SetTimeScale(0.0f);
    // World::Step applies the time scale, which the fixture's Advance would bypass.
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);

    world.Clock().SetTimeScale(0.5f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    // Four steps of 0.25 s at half speed make 4 * 0.125 = 0.5 s of game time, just enough for the
    // scaled call.
    world.Step(0.25f);
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(scaledCalls, 1);  // 0.5 s of game time
    EXPECT_EQ(realCalls, 1);
}

}  // namespace
