#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenTestSupport.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

class TweenAllocationTest : public tweentest::TweenTest {};

TEST_F(TweenAllocationTest, AdvancingAThousandRunningTweensAllocatesNothing) {
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    int loopEnds = 0;
    int lastEnded = -1;
    int fired = 0;
    float sink = 0.0f;
    Vector3 vectorSink;
    for (int i = 0; i < 1000; ++i) {
        const float duration = 0.2f + 0.001f * static_cast<float>(i);  // loop ends spread over the frames
        Transform& t = Make("T", {static_cast<float>(i), 0.0f, 0.0f});
        switch (i % 8) {
            case 0: DOMove(t, {0.0f, 5.0f, 0.0f}, duration).SetLoops(-1, LoopType::Yoyo); break;
            case 1: DOLocalRotate(t, {0.0f, 90.0f, 0.0f}, duration).SetLoops(-1).SetEase(curve); break;
            case 2:
                // Captures too big for std::function's inline buffer: a copy of it would allocate.
                DOValue(0.0f, 1.0f, duration, [&sink](float v) { sink += v; })
                    .SetLoops(-1, LoopType::Incremental)
                    .OnStepComplete([&loopEnds, &lastEnded, i] {
                        ++loopEnds;
                        lastEnded = i;
                    });
                break;
            case 3: DOValue(Vector3{}, Vector3::one(), duration, [&vectorSink](Vector3 v) { vectorSink = v; })
                    .SetLoops(-1).SetEase(Ease::InOutElastic); break;
            case 4: DOShakePosition(t, duration, 0.5f).SetLoops(-1); break;
            case 5: DOPunchScale(t, Vector3::one(), duration).SetLoops(-1).SetUpdate(true); break;
            case 6: DOJump(t, {0.0f, 0.0f, 3.0f}, 1.0f, 2, duration).SetLoops(-1, LoopType::Incremental); break;
            default: DOScale(t, 2.0f, duration).SetLoops(-1, LoopType::Yoyo).SetDelay(0.05f); break;
        }
    }
    // And some that finish inside the window, so kills and slot recycling run there too.
    for (int i = 0; i < 100; ++i) DelayedCall(0.5f + 0.01f * static_cast<float>(i), [&fired] { ++fired; });

    for (int i = 0; i < 5; ++i) Tweens().Advance(1.0f / 60.0f, 1.0f / 60.0f);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 0; i < 100; ++i) Tweens().Advance(1.0f / 60.0f, 1.0f / 60.0f);
        allocations = scope.Count();
    }

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(fired, 100);
    EXPECT_GE(loopEnds, 125);  // every incremental value tween passed a loop end at least
    EXPECT_EQ(lastEnded % 8, 2);
    EXPECT_EQ(Tweens().ActiveCount(), 1000u);
}

TEST_F(TweenAllocationTest, PoolGrowsWhileCallbacksCreateTweensAndNothingMoves) {
    // Each completion creates two tweens from inside the advance, far past the first chunk: the running
    // callback and the slots being advanced must stay where they are while the pool grows.
    const std::size_t initial = Tweens().Capacity();
    int created = 0;
    int finished = 0;
    std::vector<Tween> first;
    for (std::size_t i = 0; i < initial; ++i) {
        first.push_back(DelayedCall(0.1f, [&] {
            for (int k = 0; k < 2; ++k) {
                DelayedCall(0.1f, [&finished] { ++finished; });
                ++created;
            }
        }));
    }
    Advance(0.1f);
    EXPECT_EQ(created, static_cast<int>(2 * initial));
    EXPECT_GE(Tweens().Capacity(), 2 * initial);
    for (const Tween& t : first) EXPECT_FALSE(t.IsActive());
    Advance(0.1f);
    EXPECT_EQ(finished, static_cast<int>(2 * initial));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

}  // namespace
