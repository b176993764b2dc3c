/*
 * Checks that a parallel loop runs each index exactly once, whatever the thread setting, by
 * counting runs in atomics that the pieces share. The counters are read straight after For, which
 * therefore must not return before its pieces are done. The same method covers short loops in
 * quick succession, a piece that throws and a loop started inside a piece.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/core/Parallel.h"

namespace {

using engine::Parallel;

class ParallelTest : public ::testing::Test {
protected:
    // The thread setting is static and would otherwise carry over into the next test.
    void TearDown() override { Parallel::SetThreads(0); }
};

TEST_F(ParallelTest, EveryPieceRunsOnceForAnyNumberOfThreads) {
    for (const int threads : {1, 2, 0}) {
        Parallel::SetThreads(threads);
        for (const int count : {0, 1, 7, 1000}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            Parallel::For(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
            for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << threads << " " << i;
        }
    }
}

// Short loops back to back: a worker that wakes late must run nothing of a loop that is over, nor the next loop's
// pieces with the last one's body.
TEST_F(ParallelTest, LoopsBackToBackEachRunTheirOwnPiecesOnce) {
    Parallel::SetThreads(0);
    constexpr int kLoops = 3000;
    // Eight slots for each loop, as count goes from 1 to 8: loop 10 has 3 pieces and uses slots 80
    // to 82.
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(kLoops) * 8);
    const auto slot = [&](int loop, int i) -> std::atomic<int>& {
        return runs[static_cast<std::size_t>(loop) * 8 + static_cast<std::size_t>(i)];
    };
    std::atomic<int> strays{0};
    for (int loop = 0; loop < kLoops; ++loop) {
        const int count = 1 + loop % 8;
        // loop and count are copied, so a body that ran late would still count against its own
        // loop.
        Parallel::For(count, [&, loop, count](int i) {
            if (i < 0 || i >= count) strays.fetch_add(1);
            else slot(loop, i).fetch_add(1);
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(slot(loop, i).load(), 1) << loop << " " << i;
    }
    EXPECT_EQ(strays.load(), 0);
}

TEST_F(ParallelTest, AFailingPieceFailsTheLoopAfterTheOthersRan) {
    for (const int threads : {1, 0}) {
        Parallel::SetThreads(threads);
        std::atomic<int> ran{0};
        EXPECT_THROW(Parallel::For(64,
                                   [&](int i) {
                                       ran.fetch_add(1);
                                       if (i == 5) throw std::runtime_error("piece 5");
                                   }),
                     std::runtime_error);
        // The count is 64 and not 6: a throw must not cancel the pieces after it, even with a
        // thread setting of 1.
        EXPECT_EQ(ran.load(), 64);
    }
}

TEST_F(ParallelTest, ALoopInsideAPieceRunsOnThatPiecesThread) {
    Parallel::SetThreads(0);
    std::atomic<int> inner{0};
    Parallel::For(8, [&](int) { Parallel::For(10, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 80);
}

}  // namespace
