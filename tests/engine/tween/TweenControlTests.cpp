/*
 * Exercises the life of a tween through its handle and the manager: play, pause, jump, restart and
 * kill, and what happens when a callback, a destroyed target or a destroyed world gets in the way.
 * Tweens are stepped through Advance, so a value can be worked out from the seconds fed in.
 * Handles are copied into closures and may outlive their tween; a dead one must answer IsActive
 * with false and ignore other calls. Counters and captured values live in the test bodies, which
 * the callbacks reach by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/math/MathAssertions.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using mathtest::Near;

namespace {

class TweenControlTest : public tweentest::TweenTest {};

TEST_F(TweenControlTest, WithAutoKillOffACompleteTweenStaysAndCanPlayBackToTheStartAndRestart) {
    Transform& t = Make("Mover", {0.0f, 1.0f, 0.0f});
    int completions = 0;
    Tween tween = DOMove(t, {4.0f, 1.0f, 0.0f}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false)
                      .OnComplete([&] { ++completions; });
    // Half a second past the end. The surplus is dropped: the value stays at 4, and the later
    // PlayBackwards starts from 1 s, not 1.5 s, so 0.25 s back gives 4 * 0.75 = 3.
    Advance(1.5f);
    EXPECT_EQ(t.Position().x, 4.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(completions, 1);
    tween.Play();  // a complete tween does not start over by itself
    Advance(0.5f);
    EXPECT_EQ(t.Position().x, 4.0f);
    EXPECT_EQ(completions, 1);

    tween.PlayBackwards();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(t.Position().x, 3.0f);
    // Only 0.75 s is left on the way back, so this overshoots the start, where the tween stops
    // without running OnComplete.
    Advance(1.0f);
    EXPECT_EQ(t.Position(), (Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(tween.IsActive());  // reaching the start is not completing
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(completions, 1);

    tween.PlayForward();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 2.0f);
    tween.Restart();
    EXPECT_EQ(t.Position().x, 0.0f);
    Advance(1.0f);
    EXPECT_EQ(t.Position().x, 4.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenControlTest, PauseHoldsTheValueAndPlayGoesOnFromThere) {
    float value = 0.0f;
    Tween tween = DOValue(0.0f, 8.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Advance(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Advance(0.5f);
    // 0.25 s at 8 per second. The paused half second is not caught up after Play, hence 4 and not
    // 8 at the end.
    EXPECT_EQ(value, 2.0f);
    tween.Play();
    Advance(0.25f);
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenControlTest, KillStopsWhereItIsAndNoCallbackOfThatTweenRunsAgain) {
    Transform& t = Make();
    int completions = 0, kills = 0;
    Tween tween = DOMove(t, {4.0f, 0.0f, 0.0f}, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completions; })
                      .OnKill([&] { ++kills; });
    Advance(0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(kills, 1);
    tween.Restart();  // a dead handle does nothing
    tween.Complete();
    tween.Kill();
    Advance(1.0f);
    // Halfway, where Kill left it: neither Restart nor Complete on the dead handle wrote the
    // position.
    EXPECT_EQ(t.Position().x, 2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);

    Tween finished = DOMove(t, {-1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    finished.Kill(true);  // before it even started: jumps to the end and completes
    EXPECT_EQ(t.Position().x, -1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenControlTest, KillAllFromACompletionCallbackStopsEveryOtherTweenAtOnce) {
    Transform& t = Make();
    int laterCompletions = 0, earlierCompletions = 0;
    float earlierValue = 0.0f, createdValue = -1.0f;
    // Created first, so advanced before the killer within the same frame.
    Tween earlier = DOValue(0.0f, 1.0f, 1.0f, [&](float v) { earlierValue = v; })
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++earlierCompletions; });
    // KillAll runs here while the manager is in the middle of its own advance. The new tween is
    // created after KillAll, so it survives and is the one that ActiveCount finds below.
    Tween killer = DelayedCall(0.5f, [&] {
        world.Tweens().KillAll();
        DOValue(0.0f, 1.0f, 1.0f, [&](float v) { createdValue = v; }).SetEase(Ease::Linear);
    });
    Tween later = DOMove(t, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++laterCompletions; });

    Advance(0.5f);
    EXPECT_FALSE(earlier.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(t.Position().x, 0.0f);  // killed before its turn in that frame
    EXPECT_EQ(earlierValue, 0.5f);
    EXPECT_EQ(createdValue, -1.0f);  // created inside the advance: waits for the next
    EXPECT_EQ(Tweens().ActiveCount(), 1u);

    Advance(1.0f);
    EXPECT_EQ(earlierValue, 0.5f);
    EXPECT_EQ(t.Position().x, 0.0f);
    EXPECT_EQ(earlierCompletions + laterCompletions, 0);
    EXPECT_EQ(createdValue, 1.0f);
}

TEST_F(TweenControlTest, CallbacksMayKillReplayOrReplaceTheirOwnTween) {
    // Restarting from its own completion keeps it alive despite auto-kill.
    int replays = 0;
    Tween looping = DelayedCall(0.5f, [] {});
    looping.OnComplete([&, looping] {
        if (++replays < 3) looping.Restart();
    });
    // Five frames of 0.5 s: completions come at 0.5, 1.0 and 1.5 s, and the first two restart the
    // tween. The last two frames show that nothing fires after the auto-kill.
    Advance(0.5f, 5);
    EXPECT_EQ(replays, 3);
    EXPECT_FALSE(looping.IsActive());

    // Killing itself from inside its own callbacks.
    int kills = 0;
    Tween selfKilling = DOValue(0.0f, 1.0f, 0.25f, [](float) {}).SetLoops(-1).OnKill([&] { ++kills; });
    selfKilling.OnStepComplete([selfKilling] { selfKilling.Kill(); });
    Advance(1.0f);  // four loop ends in this frame: the first kills it, the rest never come
    EXPECT_FALSE(selfKilling.IsActive());
    EXPECT_EQ(kills, 1);

    // Replacing the very callback that is running: the closure must live until it returns.
    std::vector<std::string> log;
    Tween replacing = DelayedCall(0.5f, [] {}).SetAutoKill(false);
    // The 64-character string is too long for the in-object buffer of common std::string
    // implementations, so its text is on the heap and goes away with the closure. If the
    // replacement destroyed the running closure, tag would be dangling in the push_back below.
    replacing.OnComplete([&log, replacing, tag = std::string(64, 'a')] {
        replacing.OnComplete([&log] { log.push_back("second"); });
        log.push_back(tag.substr(0, 5));  // still reads its own captures
    });
    Advance(0.5f);
    replacing.Restart();
    Advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"aaaaa", "second"}));
}

TEST_F(TweenControlTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    CapturingSink log;
    int kills = 0;
    float after = 0.0f;
    Tween thrower = DelayedCall(0.5f, [] { throw Failure("callback broke"); }).OnKill([&] { ++kills; });
    DOValue(0.0f, 1.0f, 1.0f, [&](float v) { after = v; }).SetEase(Ease::Linear);  // advanced after the throw
    Advance(0.5f);
    // One entry holding the exception's text. The throw does not leave Advance, or the test would
    // have ended there.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"callback broke"}));
    EXPECT_EQ(after, 0.5f);
    EXPECT_FALSE(thrower.IsActive());  // completion went on to auto-kill
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenControlTest, DestroyedTargetKillsItsTweensWithoutTouchingIt) {
    Transform& t = Make("Doomed");
    int completions = 0, kills = 0;
    Tween tween = DOMove(t, {4.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Advance(0.25f);
    world.DestroyImmediate(&t.GetSceneObject());
    Advance(0.25f);  // a write through the stale pointer would be a use after free
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(kills, 1);
    tween.Complete();
    Advance(1.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, TargetDestroyedByTheTweensOwnLoopCallbackIsNotWrittenAfterwards) {
    Transform& t = Make("Doomed");
    int steps = 0;
    Tween tween = DOScale(t, 2.0f, 0.25f).SetLoops(-1).OnStepComplete([&] {
        ++steps;
        world.DestroyImmediate(&t.GetSceneObject());
    });
    // 0.6 s is two full loops of 0.25 s and 0.1 s of a third. The first loop end destroys the
    // target, so the second must not be reported and the remaining 0.1 s must not be written as a
    // scale.
    Advance(0.6f);  // crosses a loop end, then would render the new loop
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(tween.IsActive());
}

class Fader final : public Component, public IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override {
        alpha = a;
        ++writes;
    }
    // Names the object whose lifetime bounds the fade. Returning the component itself means that
    // destroying the component alone, with its scene object kept, ends the tween.
    Object& AlphaOwner() override { return *this; }
    float alpha = 1.0f;
    int writes = 0;
};

TEST_F(TweenControlTest, FadeRunsOnItsAlphaTargetAndDiesWithItsOwner) {
    Fader& fader = SceneObject::Create("Panel").AddComponent<Fader>();
    Tween fade = DOFade(fader, 0.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_EQ(fader.alpha, 0.5f);
    Advance(0.5f);
    EXPECT_EQ(fader.alpha, 0.0f);

    Fader& other = SceneObject::Create("Other").AddComponent<Fader>();
    fade = DOFade(other, 0.0f, 1.0f);
    Advance(0.25f);
    world.DestroyImmediate(&other);
    Advance(0.25f);
    EXPECT_FALSE(fade.IsActive());
}

class Tinted final : public Component, public IColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Object& ColorOwner() override { return *this; }
    Color color = Color::white();
};

TEST_F(TweenControlTest, AColourTweenMovesAllFourChannelsFromTheColourAtItsStartAndDiesWithItsOwner) {
    Tinted& tinted = SceneObject::Create("Panel").AddComponent<Tinted>();
    Tween tint = DOColor(tinted, {0.0f, 0.5f, 1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tinted.color = {1.0f, 1.0f, 0.0f, 1.0f};  // changed during the delay: the tween starts from this
    Advance(0.5f);
    // The first Advance used up the delay, so this is half of the tween itself: r from 1 to 0
    // gives 0.5, g from 1 to 0.5 gives 0.75, b from 0 to 1 gives 0.5 and a from 1 to 0 gives 0.5.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(tinted.color.r, 0.5f);
    EXPECT_FLOAT_EQ(tinted.color.g, 0.75f);
    EXPECT_FLOAT_EQ(tinted.color.b, 0.5f);
    EXPECT_FLOAT_EQ(tinted.color.a, 0.5f);
    Advance(0.5f);
    // 0.5 * 255 = 127.5, which has to come out as 128, hex 80. The string has no alpha digits, so
    // alpha is checked on its own.
    EXPECT_EQ(tinted.color.ToHex(), "0080FF");
    EXPECT_EQ(tinted.color.a, 0.0f);

    Tinted& other = SceneObject::Create("Other").AddComponent<Tinted>();
    tint = DOColor(other, Color::black(), 1.0f);
    Advance(0.25f);
    world.DestroyImmediate(&other);
    Advance(0.25f);
    EXPECT_FALSE(tint.IsActive());
}

TEST_F(TweenControlTest, KillByTargetTakesOnlyThatTargetsTweens) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    float bound = 0.0f;
    Tween moveA = DOMove(a, {1.0f, 0.0f, 0.0f}, 1.0f);
    Tween scaleA = DOScale(a, 3.0f, 1.0f);
    Tween moveB = DOMove(b, {1.0f, 0.0f, 0.0f}, 1.0f);
    // This tween drives a callback rather than an object; SetTarget ties it to a, so Kill(a) finds
    // it as the third.
    Tween boundToA = DOValue(0.0f, 1.0f, 1.0f, [&](float v) { bound = v; }).SetTarget(a);
    EXPECT_EQ(Tweens().Kill(a), 3);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_FALSE(boundToA.IsActive());
    EXPECT_TRUE(moveB.IsActive());

    // Completing on the way out.
    Tween again = DOMove(a, {7.0f, 0.0f, 0.0f}, 1.0f);
    // The true completes the tween first, so the position is at its end with no Advance in
    // between.
    EXPECT_EQ(Tweens().Kill(a, true), 1);
    EXPECT_EQ(a.Position().x, 7.0f);
    EXPECT_FALSE(again.IsActive());
    Advance(1.0f);
    EXPECT_EQ(bound, 0.0f);
}

TEST_F(TweenControlTest, AnOldHandleNeverReachesTheTweenThatReusesItsSlot) {
    Tween old = DelayedCall(1.0f, [] {});
    old.Kill();
    Advance(0.1f);  // recycles the slot
    int fired = 0;
    // Expected to land in the slot that old had. The handles must still differ, and Kill and Pause
    // through old must miss this tween: had either hit it, fired would stay 0.
    Tween fresh = DelayedCall(1.0f, [&] { ++fired; });
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_NE(old, fresh);
    Advance(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST(TweenHandleTest, AHandleOutlivingItsWorldReportsDead) {
    Tween kept;
    EXPECT_FALSE(kept.IsActive());
    {
        World world;
        kept = DelayedCall(1.0f, [] {});
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();  // must not reach the freed manager
    kept.Restart();
    {
        World next;  // a new manager, possibly at the same address
        // The first tween of a new world, as kept was in the old one, so both may have the same
        // slot. kept must still read as dead, and its Kill must leave this tween running.
        Tween other = DelayedCall(1.0f, [] {});
        EXPECT_FALSE(kept.IsActive());
        kept.Kill();
        EXPECT_TRUE(other.IsActive());
    }
}

TEST_F(TweenControlTest, GotoJumpsAcrossLoopsWithoutCallbacks) {
    float value = -1.0f;
    int completions = 0;
    Tween tween = DOValue(0.0f, 4.0f, 1.0f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(2, LoopType::Yoyo)
                      .OnComplete([&] { ++completions; });
    // 1.25 s of 2 * 1 s is 0.25 s into the second loop, which Yoyo plays backwards, so the value
    // is 4 * (1 - 0.25) = 3. The overall share is 1.25 / 2 = 0.625, the share of the current loop
    // 0.25.
    tween.Goto(1.25f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.625f);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(false), 0.25f);
    EXPECT_FALSE(tween.IsPlaying());
    // The true keeps it playing; without it, Goto leaves the tween paused, as just checked. 0.5 s
    // plus the 0.25 s below is 0.75 s into the forward loop, which is 3 again.
    tween.Goto(0.5f, true);
    Advance(0.25f);
    EXPECT_EQ(value, 3.0f);
    // Beyond the 2 s total, so it is held at the end. After two Yoyo loops the end is the start
    // value, 0. Jumping there runs neither OnComplete nor the auto-kill.
    tween.Goto(9.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, ZeroLoopsPlaysOnceInEveryWay) {
    struct Case {
        LoopType type;
        float duration;
    };
    // Zero duration is a case of its own: no point lies between start and end, so the checks in
    // the middle are skipped and only the final state is compared.
    const Case cases[] = {{LoopType::Restart, 1.0f}, {LoopType::Yoyo, 1.0f}, {LoopType::Incremental, 1.0f},
                          {LoopType::Restart, 0.0f}, {LoopType::Yoyo, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << ", " << c.duration << " s");
        float value = -1.0f;
        int steps = 0;
        int completions = 0;
        Tween tween = DOValue(0.0f, 4.0f, c.duration, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(0, c.type)
                          .SetAutoKill(false)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
        if (c.duration > 0.0f) {
            Advance(0.25f);
            EXPECT_EQ(value, 1.0f);
            EXPECT_EQ(tween.CompletedLoops(), 0);
            EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.25f);
            EXPECT_FLOAT_EQ(tween.ElapsedPercentage(false), 0.25f);
            tween.Goto(0.5f);
            EXPECT_EQ(value, 2.0f);
            EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.5f);
            EXPECT_FALSE(tween.IsComplete());
            // Past one loop is past the end: a second loop would start again from 0.
            tween.Goto(1.5f);
            EXPECT_EQ(value, 4.0f);
            EXPECT_TRUE(tween.IsComplete());
            EXPECT_EQ(tween.CompletedLoops(), 1);
            EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 1.0f);
            // Goto ran no callbacks, so the run from here alone has to account for the one step
            // and the one completion counted below.
            tween.Restart();
        }
        // 1.8 s in all. With a duration of 1 s, the second frame passes the end and the third must
        // add nothing.
        Advance(0.6f, 3);
        EXPECT_EQ(value, 4.0f);
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(tween.CompletedLoops(), 1);
        EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 1.0f);
        EXPECT_FLOAT_EQ(tween.ElapsedPercentage(false), 1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(steps, 1);
        // Auto-kill is off, so the finished tween would otherwise stay behind with references to
        // this iteration's locals.
        tween.Kill();
    }
}

}  // namespace
