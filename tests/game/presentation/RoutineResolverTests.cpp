// Tweens and routines by id, and the stoppable routines they hold.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenManager.h"
#include "game/frame/LazySugar.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/RoutineHandle.h"
#include "game/presentation/RoutineResolver.h"

namespace {

using engine::Tween;
using game::RoutineHandle;
using game::RoutineResolver;
using presentationtest::AnimationTest;

// Counts frames until stopped; `finish` frames in, it ends by itself.
engine::Task Counter(RoutineHandle self, int* ticks, int finish) {
    // The stop is cooperative: the flag is read only after waking and before counting, so a stop
    // made between two frames lets no further tick through.
    while (true) {
        co_await engine::NextFrame{};
        if (self.Stopped()) co_return;
        if (++*ticks == finish) co_return;
    }
}

// The counter writes through a pointer to the caller's variable, so that variable must outlive the
// routine. Counter takes its arguments by value, so they live in the coroutine itself and not in
// this lambda. The default finish of 1000 is far beyond the few frames these tests run.
RoutineHandle StartCounter(int& ticks, int finish = 1000) {
    return RoutineHandle::Start([&ticks, finish](RoutineHandle self) { return Counter(self, &ticks, finish); });
}

class RoutineResolverTest : public AnimationTest {
protected:
    RoutineResolver& Resolver() {
        AddCoreSettings();
        RoutineResolver* found = game::LazySugar::FindLazy<RoutineResolver>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Linear from 0 to 1 over one second, so the value written equals the seconds played: 0.25
    // after a quarter second.
    Tween Value(float* out) {
        return engine::DOValue(0.0f, 1.0f, 1.0f, [out](float v) { *out = v; }).SetEase(engine::Ease::Linear);
    }
};

TEST_F(RoutineResolverTest, ATweenRunUnderATakenIdReplacesTheOneThereAndStopKeepsTheEntry) {
    RoutineResolver& resolver = Resolver();
    float a = 0.0f, b = 0.0f;
    // Paused beforehand, so the check after Run shows that Run itself sets the tween playing.
    Tween first = Value(&a).Pause();
    resolver.Run(first, "fill");
    EXPECT_TRUE(resolver.IsTweenPlaying("fill"));
    Seconds(0.25f);
    Tween second = Value(&b);
    resolver.Run(second, "fill");
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(resolver.GetTween("fill"), second);
    Seconds(0.25f);
    EXPECT_EQ(a, 0.25f);  // left where it was killed
    EXPECT_EQ(b, 0.25f);

    resolver.Run(second, "fill");  // the same tween again is not killed
    EXPECT_TRUE(resolver.IsTweenPlaying("fill"));

    resolver.StopTween("fill");
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(resolver.IsTweenPlaying("fill"));
    // The entry still holds the killed tween, so callers must ask IsTweenPlaying and not take a
    // found tween for a live one.
    EXPECT_EQ(resolver.GetTween("fill"), second);

    // An unknown id yields an empty tween and counts as not playing, and stopping it does nothing.
    EXPECT_EQ(resolver.GetTween("none"), Tween());
    EXPECT_FALSE(resolver.IsTweenPlaying("none"));
    resolver.StopTween("none");
}

TEST_F(RoutineResolverTest, ARoutineRunUnderATakenIdStopsTheOneThere) {
    RoutineResolver& resolver = Resolver();
    int first = 0, second = 0;
    RoutineHandle one = StartCounter(first);
    resolver.Run(one, "count");
    Frames(3);
    // This counter is already running when Run stores it, while the first has its three ticks.
    // Three frames later both read 3: the first gained nothing after being replaced.
    RoutineHandle two = StartCounter(second);
    resolver.Run(two, "count");
    EXPECT_TRUE(one.Stopped());
    Frames(3);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    EXPECT_TRUE(resolver.GetRoutine("count") == two);

    // Running the handle already stored under the id must not stop it as a replaced one.
    resolver.Run(two, "count");
    EXPECT_TRUE(two.IsRunning());
    resolver.StopRoutine("count");
    Frames(3);
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(two.IsRunning());
    EXPECT_TRUE(resolver.GetRoutine("count") == two);
    EXPECT_FALSE(resolver.GetRoutine("none"));
    resolver.StopRoutine("none");
}

TEST_F(RoutineResolverTest, AHandleReportsARoutineThatRanOutOrWasTornDownAsNotRunning) {
    int ticks = 0;
    RoutineHandle shortOne = StartCounter(ticks, 2);
    EXPECT_TRUE(shortOne.IsRunning());
    // The second tick reaches the finish of 2 and the routine returns by itself. It is no longer
    // running, yet not stopped either, since Stopped reports a request and not an end.
    Frames(2);
    EXPECT_FALSE(shortOne.IsRunning());
    EXPECT_FALSE(shortOne.Stopped());

    int waiting = 0;
    RoutineHandle torn = StartCounter(waiting);
    // The tasks are torn down behind the handle's back, with no stop requested and no return from
    // the loop, and the handle must still notice.
    world->Tasks().KillAll();
    EXPECT_FALSE(torn.IsRunning());
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

}  // namespace
