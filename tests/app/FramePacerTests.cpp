/*
 * Checks how the frame rate is chosen from a cap and a target, and when the next frame falls due.
 * A pacer remembers the due time it last gave, so each timing test makes its own and calls it in
 * time order. Times are passed in, so nothing here sleeps or reads a clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using app::FramePacer;

TEST(FramePacerTest, ThePlayersCapPacesUnlessTheGamesOwnTargetIsLower) {
    struct Case {
        std::optional<int> cap;
        int target, paced;
    };
    // A target of 0 or -1 sets no limit, so a cap then decides alone: {30, -1} gives 30, where a
    // plain minimum would give -1.
    const Case cases[] = {
        {std::nullopt, 60, 60}, {std::nullopt, -1, -1}, {30, 60, 30}, {60, 60, 60},
        {60, 30, 30},           {30, -1, 30},           {60, 0, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::PacedFrameRate(c.cap, c.target), c.paced) << c.cap.value_or(0) << " / " << c.target;
}

TEST(FramePacerTest, DueTimesFollowByWholePeriodsHoweverLongEachFrameTook) {
    FramePacer pacer;
    const FramePacer::Clock::time_point start{};
    const auto period = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 30));
    auto due = pacer.NextDue(start + 5ms, 30);
    EXPECT_EQ(due, start + 5ms + period);
    // Woken late and worked long, yet within the period: thirty frames a second all the same.
    for (const auto work : {2ms, 20ms, 31ms}) {
        const auto next = pacer.NextDue(due + work, 30);
        EXPECT_EQ(next - due, period);
        due = next;
    }
}

TEST(FramePacerTest, AFrameThatRanOverStartsTheCountAgainInsteadOfHurrying) {
    FramePacer pacer;
    const FramePacer::Clock::time_point start{};
    const auto due = pacer.NextDue(start, 30);
    // 100 ms is about three periods of 33.3 ms. The count restarts at `late`, so the frame after
    // it is due near late + 33.3 ms.
    const auto late = due + 100ms;
    EXPECT_EQ(pacer.NextDue(late, 30), late) << "the next frame at once, not three in a burst";
    EXPECT_GT(pacer.NextDue(late + 1ms, 30), late + 30ms);
}

TEST(FramePacerTest, UnpacedFramesGoAtOnce) {
    FramePacer pacer;
    const FramePacer::Clock::time_point now{};
    EXPECT_EQ(pacer.NextDue(now, 0), now);
    EXPECT_EQ(pacer.NextDue(now + 1ms, -1), now + 1ms);
}

}  // namespace
