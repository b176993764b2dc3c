// Yoyo loops: legs, the pauses between them, how many cycles a count gives, completion, removal and Stop.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/ScaleAnimation.h"

namespace {

using game::AnimationPlayMode;
using game::ScaleAnimation;
using presentationtest::AnimationTest;

// A linear scale from 1 to 2 over 0.5 s, looped with a 0.1 s pause at the top and 0.2 s at the bottom.
class QAnimationLoopTest : public AnimationTest {
protected:
    ScaleAnimation& Looped(int loops, bool destroyOnFinish = false, float cyclePause = 0.2f) {
        return Make<ScaleAnimation>("Pulse", [&](ScaleAnimation& a) {
            a.to = 2.0f;
            a._ease = engine::Ease::Linear;
            a._loops = loops;
            a.delayBetweenYoyo = 0.1f;
            a.delayBetweenCycles = cyclePause;
            a._destroyOnFinish = destroyOnFinish;
        });
    }

    // The scale after each frame over `seconds`, with the time of each sample.
    struct Sample {
        float time;
        float scale;
    };
    std::vector<Sample> Record(engine::Transform& t, float seconds) {
        std::vector<Sample> samples;
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            samples.push_back({Now(), t.LocalScale().x});
        }
        return samples;
    }

    // Index of the first sample from `from` on that satisfies `test`, or samples.size().
    template <typename Test>
    static std::size_t First(const std::vector<Sample>& samples, std::size_t from, Test test) {
        for (std::size_t i = from; i < samples.size(); ++i)
            if (test(samples[i].scale)) return i;
        return samples.size();
    }

    static int Tops(const std::vector<Sample>& samples) {
        int tops = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (samples[i].scale == 2.0f && (i == 0 || samples[i - 1].scale != 2.0f)) ++tops;
        return tops;
    }
};

TEST_F(QAnimationLoopTest, ACycleIsForwardPauseBackwardPauseThenTheNextCycle) {
    ScaleAnimation& pulse = Looped(4);
    const auto s = Record(pulse.GetTransform(), 2.5f);
    const float start = kFrame;  // the frame the object started in

    const std::size_t top = First(s, 0, [](float v) { return v == 2.0f; });
    const std::size_t down = First(s, top, [](float v) { return v < 2.0f; });
    const std::size_t bottom = First(s, down, [](float v) { return v == 1.0f; });
    const std::size_t again = First(s, bottom, [](float v) { return v > 1.0f; });
    ASSERT_LT(again, s.size());

    // Waits end on the first frame past them, so each boundary may come up to a frame late.
    const float slack = 2.0f * kFrame;
    EXPECT_NEAR(s[top].time - start, 0.5f, kFrame);
    EXPECT_GE(s[down - 1].time - s[top].time, 0.1f - kFrame);  // the pause at the top
    EXPECT_LE(s[down - 1].time - s[top].time, 0.1f + slack);
    EXPECT_NEAR(s[bottom].time - s[down - 1].time, 0.5f, kFrame);  // the backward leg
    EXPECT_GE(s[again - 1].time - s[bottom].time, 0.2f - kFrame);  // the pause at the bottom
    EXPECT_LE(s[again - 1].time - s[bottom].time, 0.2f + slack);
    // The second cycle runs its full leg too.
    const std::size_t secondTop = First(s, again, [](float v) { return v == 2.0f; });
    ASSERT_LT(secondTop, s.size());
    EXPECT_NEAR(s[secondTop].time - s[again - 1].time, 0.5f, kFrame);
}

TEST_F(QAnimationLoopTest, TheCountGivesTwoLegsACycleRoundingAnOddCountUp) {
    struct Case {
        int loops;
        int cycles;
    };
    const Case cases[] = {{2, 1}, {3, 2}, {4, 2}, {6, 3}};
    for (const Case& c : cases) {
        ScaleAnimation& pulse = Looped(c.loops);
        const auto s = Record(pulse.GetTransform(), 6.0f);
        EXPECT_EQ(Tops(s), c.cycles) << "loops " << c.loops;
        EXPECT_EQ(s.back().scale, 1.0f) << "loops " << c.loops;
        pulse.GetSceneObject().SetActive(false);
        world->Destroy(&pulse.GetSceneObject());
        Frames(1);
    }
}

TEST_F(QAnimationLoopTest, LoopingForeverKeepsCyclingAndNeverCompletes) {
    ScaleAnimation& pulse = Looped(-1);
    int completions = 0;
    pulse.Completed.Subscribe([&] { ++completions; });
    const auto s = Record(pulse.GetTransform(), 6.0f);
    EXPECT_GE(Tops(s), 4);
    EXPECT_EQ(completions, 0);
}

TEST_F(QAnimationLoopTest, ALoopCompletesAndRemovesItsObjectOnlyWithRemovalAskedAndTheCountMetExactly) {
    struct Case {
        int loops;
        bool destroyOnFinish;
        bool completes;
    };
    const Case cases[] = {{2, true, true}, {4, true, true}, {3, true, false}, {2, false, false}, {-1, true, false}};
    for (const Case& c : cases) {
        ScaleAnimation& pulse = Looped(c.loops, c.destroyOnFinish);
        const engine::Ref<engine::SceneObject> object(&pulse.GetSceneObject());
        int completions = 0;
        float completedAt = 0.0f;
        pulse.Completed.Subscribe([&] {
            ++completions;
            completedAt = Now();
        });
        // Two cycles take about 2.7 s; the removal follows 0.55 s after the end.
        Seconds(2.5f);
        if (c.completes && c.loops == 2) {
            EXPECT_EQ(completions, 1) << c.loops;
            EXPECT_FALSE(object) << "removed after its duration and the kill delay";
            EXPECT_NEAR(completedAt, kFrame + 0.5f + 0.1f + 0.5f, 4.0f * kFrame);
            continue;
        }
        Seconds(2.5f);
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.loops;
        EXPECT_EQ(!object, c.completes) << c.loops;
        if (object) world->Destroy(object.Get());
        Frames(1);
    }
}

TEST_F(QAnimationLoopTest, RemovalComesTheDurationAndTheKillDelayAfterTheLastLeg) {
    ScaleAnimation& pulse = Looped(2, true);
    const engine::Ref<engine::SceneObject> object(&pulse.GetSceneObject());
    float completedAt = -1.0f;
    pulse.Completed.Subscribe([&] { completedAt = Now(); });
    while (completedAt < 0.0f && Now() < 5.0f) Frames(1);
    ASSERT_GT(completedAt, 0.0f);
    while (Now() < completedAt + 0.55f - kFrame) {
        ASSERT_TRUE(object) << "gone early, at " << Now() - completedAt << " s";
        Frames(1);
    }
    Frames(2);
    EXPECT_FALSE(object);
}

TEST_F(QAnimationLoopTest, StopWithAPauseBetweenCyclesLetsTheLegEndAndGoesNoFurther) {
    ScaleAnimation& pulse = Looped(-1);
    Frames(16);  // half way up
    EXPECT_EQ(pulse.Stop(), &pulse);
    Frames(20);
    EXPECT_EQ(pulse.GetTransform().LocalScale().x, 2.0f);
    Seconds(3.0f);
    EXPECT_EQ(pulse.GetTransform().LocalScale().x, 2.0f);
}

TEST_F(QAnimationLoopTest, StopWithoutAPauseBetweenCyclesHaltsAtOnceAndStaysHalted) {
    ScaleAnimation& pulse = Looped(-1, false, 0.0f);
    Frames(16);
    pulse.Stop();
    const float held = pulse.GetTransform().LocalScale().x;
    EXPECT_NEAR(held, 1.5f, 1e-5f);
    EXPECT_FALSE(pulse.IsPlaying());
    Seconds(3.0f);  // past where the loop would have played the backward leg
    EXPECT_EQ(pulse.GetTransform().LocalScale().x, held);
    EXPECT_FALSE(pulse.IsPlaying());
}

TEST_F(QAnimationLoopTest, StopBeforeAnyTweenGivesNothing) {
    ScaleAnimation& idle = Make<ScaleAnimation>("Idle", [](ScaleAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
    });
    Frames(2);
    EXPECT_EQ(idle.Stop(), nullptr);
}

}  // namespace
