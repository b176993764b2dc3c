// Playing once: play modes, the first-play delay, inactive targets, relative replays, values drawn from
// ranges, and the settings that stick.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/MathAssertions.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/DurationData.h"
#include "game/presentation/MovementAnimation.h"
#include "game/presentation/ScaleAnimation.h"

namespace {

using engine::Vector3;
using game::AnimationPlayMode;
using game::MovementAnimation;
using game::ScaleAnimation;
using presentationtest::AnimationTest;
using presentationtest::ProbeAnimation;

// Plays single animations and checks when a play takes effect, what it leaves behind and which
// values it uses. A test configures the component in the callback given to Make, sets it off by
// its play mode or by script, and then advances the clock in frames of 1/64 s. Results are read
// from the transform, from Plays, from the current tween and from the Completed event. Many tests
// choose PlayByScript so that no play happens on start and the counts begin at 0. Where a frame is
// too coarse or must have no effect, the tween library is advanced directly.
class QAnimationPlayTest : public AnimationTest {};

TEST_F(QAnimationPlayTest, WithDefaultsAScaleReachesOneInHalfASecondEasedFromTheFrameItStarts) {
    // Only the starting scale is set here, so the end value of 1, the 0.5 s duration and the
    // easing are the component's defaults.
    ScaleAnimation& scale = Make<ScaleAnimation>("Icon", [](ScaleAnimation& a) {
        a.GetTransform().SetLocalScale(Vector3::zero());
    });
    int completions = 0;
    scale.Completed.Subscribe([&] { ++completions; });
    EXPECT_FALSE(scale.CurrentTween().IsActive());  // nothing before the object starts

    Frames(16);  // 0.25 s: half way in time is half way in value for in-out sine
    EXPECT_NEAR(scale.GetTransform().LocalScale().x, 0.5f, 1e-5f);
    EXPECT_TRUE(scale.IsPlaying());
    EXPECT_EQ(completions, 0);
    Frames(16);
    EXPECT_EQ(scale.GetTransform().LocalScale(), Vector3::one());
    EXPECT_FALSE(scale.IsPlaying());
    EXPECT_EQ(completions, 1);
    // Another half second, as long as the whole animation, would reveal a second completion.
    Frames(32);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scale.CurrentTween().IsActive());  // kept for replays
}

TEST_F(QAnimationPlayTest, EachPlayModeStartsTheAnimationAtItsOwnMoment) {
    struct Case {
        AnimationPlayMode mode;
        bool playsWhenSwitchedOn;  // before any frame
        bool playsAfterAFrame;
    };
    const Case cases[] = {
        {AnimationPlayMode::PlayOnStart, false, true},
        {AnimationPlayMode::PlayOnVisible, true, true},
        {AnimationPlayMode::PlayByScript, false, false},
    };
    for (const Case& c : cases) {
        // The last argument leaves the object switched off, so that the SetActive call below is
        // the first time it becomes visible.
        ProbeAnimation& probe = Make<ProbeAnimation>("Probe", [&](ProbeAnimation& a) { a._playMode = c.mode; }, false);
        EXPECT_EQ(probe.Plays(), 0) << int(c.mode);
        probe.GetSceneObject().SetActive(true);
        EXPECT_EQ(probe.Plays(), c.playsWhenSwitchedOn ? 1 : 0) << int(c.mode);
        Frames(1);
        EXPECT_EQ(probe.Plays(), c.playsAfterAFrame ? 1 : 0) << int(c.mode);
        // A play by script counts in each mode, on top of the one the mode may have caused: 2 for
        // the first two modes, 1 for PlayByScript.
        probe.Play();
        EXPECT_EQ(probe.Plays(), c.playsAfterAFrame ? 2 : 1) << int(c.mode);
    }
}

TEST_F(QAnimationPlayTest, OnVisiblePlaysOncePerBecomingVisibleWhileItHasNoTween) {
    ProbeAnimation& probe = Make<ProbeAnimation>("Probe", [](ProbeAnimation& a) {
        a._playMode = AnimationPlayMode::PlayOnVisible;
    });
    // The play has happened although no frame has run, because becoming visible is enough in this
    // mode.
    EXPECT_EQ(probe.Plays(), 1);
    probe.GetSceneObject().SetActive(false);
    probe.GetSceneObject().SetActive(true);
    EXPECT_EQ(probe.Plays(), 1);  // its tween is still there

    // Killing the tween leaves the animation without one, which is the condition for becoming
    // visible to play it again.
    world->Tweens().Kill(probe);
    probe.GetSceneObject().SetActive(false);
    probe.GetSceneObject().SetActive(true);
    EXPECT_EQ(probe.Plays(), 2);
}

TEST_F(QAnimationPlayTest, TheStartDelayHoldsOnlyTheFirstPlayAndTheTweenIsMadeAfterIt) {
    ScaleAnimation& scale = Make<ScaleAnimation>("Icon", [](ScaleAnimation& a) {
        a.to = 2.0f;
        a.duration = 0.25f;
        a.startDelay = 0.25f;
        a._ease = engine::Ease::Linear;
    });
    engine::Transform& t = scale.GetTransform();
    // The 0.25 s delay takes up these 16 frames completely, so the scale is untouched and no tween
    // exists yet.
    Frames(16);
    EXPECT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_FALSE(scale.CurrentTween().IsActive());
    Frames(1);
    // The first frame after the delay already moves the tween by one of its 16 steps: 1 + 1/16 of
    // the way from 1 to 2.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f + 1.0f / 16.0f);
    Frames(15);
    EXPECT_EQ(t.LocalScale().x, 2.0f);

    scale.Restart();  // no delay the second time: back to the start at once
    EXPECT_EQ(t.LocalScale().x, 1.0f);
    // Eight of 16 frames give 1.5. Had the start delay applied again, the scale would still be 1
    // here.
    Frames(8);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f);
}

TEST_F(QAnimationPlayTest, APlayWhileTheTargetIsSwitchedOffDoesNothingAndALaterPlayWorks) {
    // Only the target is switched off. The animation sits on an object of its own that stays
    // active, so the target's state alone must stop the play.
    engine::SceneObject& box = Inactive("Box");
    MovementAnimation& move = Make<MovementAnimation>("Mover", [&](MovementAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a._target = &box.GetTransform();
        a._endPoint = {0.0f, 0.0f, 4.0f};
        a.duration = 0.25f;
    });
    move.Play();
    // The wait is longer than the 16 frames of the move, so a play that was merely late would
    // show.
    Frames(20);
    EXPECT_EQ(move.Plays(), 0);
    EXPECT_FALSE(move.CurrentTween().IsActive());
    EXPECT_EQ(box.GetTransform().Position(), Vector3::zero());

    box.SetActive(true);
    move.Play();
    Frames(16);
    // A count of 1 shows that the refused play was dropped and not saved up for when the target
    // came back.
    EXPECT_EQ(move.Plays(), 1);
    EXPECT_EQ(box.GetTransform().Position(), (Vector3{0.0f, 0.0f, 4.0f}));
    // The animation moves its target and leaves its own object where it was.
    EXPECT_EQ(move.GetTransform().Position(), Vector3::zero());
}

TEST_F(QAnimationPlayTest, ARelativeMovePlayedThreeTimesGoesOnFromWhereItStoodAndCompletesOnce) {
    MovementAnimation& move = Make<MovementAnimation>("Riser", [](MovementAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a._isRelative = true;
        a._endPoint = {0.0f, 1.0f, 0.0f};
        a.duration = 0.25f;
        a.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    });
    int completions = 0;
    move.Completed.Subscribe([&] { ++completions; });
    for (int i = 0; i < 3; ++i) {
        move.Play();
        // One frame more than the 16 of the move lets each play finish before the next takes its
        // starting point. The height goes 0, 1, 2, 3 while x stays at 2.
        Frames(17);
    }
    EXPECT_TRUE(mathtest::Near(move.GetTransform().Position(), {2.0f, 3.0f, 0.0f}, 1e-5f));
    EXPECT_EQ(completions, 1);  // later plays make tweens without the completion
}

TEST_F(QAnimationPlayTest, ReplacedTweensAreReleasedSoReplaysDoNotPileUpInTheLibrary) {
    MovementAnimation& move = Make<MovementAnimation>("Riser", [](MovementAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a._isRelative = true;
        a._endPoint = {0.0f, 1.0f, 0.0f};
        a.duration = 0.125f;
    });
    for (int i = 0; i < 20; ++i) {
        move.Play();
        Frames(9);
    }
    // Twenty plays made a tween each, and only the current one may remain.
    EXPECT_EQ(LiveTweens(), 1u);

    // A tween still running when it is replaced finishes its run and then goes.
    move.Play();
    // Two of the tween's 8 frames have passed, so the ReInit below replaces it in mid-run. For a
    // while both count as live, until the old one has played its other 6 frames.
    Frames(2);
    move.ReInit(false);
    EXPECT_EQ(LiveTweens(), 2u);
    Frames(9);
    EXPECT_EQ(LiveTweens(), 1u);
}

TEST_F(QAnimationPlayTest, PlayToAPointResetsToTheFirstPlayAndItsCallbacksAccumulate) {
    MovementAnimation& move = Make<MovementAnimation>("Mover", [](MovementAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a.startDelay = 0.125f;
        a.duration = 0.25f;
    });
    std::vector<std::string> calls;
    move.Play({3.0f, 0.0f, 0.0f}, [&] { calls.push_back("first"); });
    // The start delay takes 8 frames and the move 16, which makes exactly 24.
    Frames(24);
    EXPECT_EQ(move.GetTransform().Position(), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    move.Play({0.0f, 0.0f, 5.0f}, [&] { calls.push_back("second"); });
    EXPECT_EQ(move.Plays(), 0);  // waiting out the start delay again
    Frames(24);
    EXPECT_EQ(move.GetTransform().Position(), (Vector3{0.0f, 0.0f, 5.0f}));
    // The second play keeps the callback of the first, so its end calls both in the order they
    // were given. A caller that passes a callback on each play gets the earlier ones again too.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(QAnimationPlayTest, UpdateTypeNeedsATweenAndThenMovesItToThatPass) {
    ScaleAnimation& scale = Make<ScaleAnimation>("Icon", [](ScaleAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a.to = 3.0f;
        a._ease = engine::Ease::Linear;
    });
    // The exception is caught by hand because its exact text is checked as well. Reaching the line
    // after the call means that nothing was thrown.
    try {
        scale.SetUpdateType(engine::TweenUpdateType::Manual);
        ADD_FAILURE() << "no failure without a tween";
    } catch (const engine::Failure& f) {
        EXPECT_STREQ(f.what(), "Cant set update type for tween if CurrentTween = null");
    }
    scale.Play().SetUpdateType(engine::TweenUpdateType::Manual);
    // These 40 frames exceed the default duration of 32, yet the scale does not move, because the
    // ordinary passes no longer drive this tween.
    Frames(40);
    EXPECT_EQ(scale.GetTransform().LocalScale().x, 1.0f);
    // A quarter second is half of the default 0.5 s, so the linear scale from 1 to 3 stands at 2.
    world->Tweens().ManualUpdate(0.25f, 0.25f);
    EXPECT_EQ(scale.GetTransform().LocalScale().x, 2.0f);
}

TEST_F(QAnimationPlayTest, RangesDrawANewDurationPerTweenWhileASetDurationAndTheEndValueStay) {
    ScaleAnimation& scale = Make<ScaleAnimation>("Icon", [](ScaleAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a.isRandomnessSupported = true;
        a._duration = {0.2f, 0.4f};
        a._to = {2.0f, 3.0f};
    });
    std::set<float> durations;
    // The end value is read once before the loop. Each ReInit draws a new duration but must keep
    // this value.
    const float end = scale.CalculatedTo();
    for (int i = 0; i < 20; ++i) {
        scale.ReInit(true);
        const float d = scale.CalculatedDuration();
        EXPECT_GE(d, 0.2f);
        EXPECT_LE(d, 0.4f);
        durations.insert(d);
        EXPECT_EQ(scale.CalculatedTo(), end);
    }
    // Asking for more than 10 different values out of 20 leaves room for chance repeats, while a
    // duration drawn only once would give 1.
    EXPECT_GT(durations.size(), 10u);
    EXPECT_GE(end, 2.0f);
    EXPECT_LE(end, 3.0f);

    // The tween lasts what was drawn.
    scale.ReInit(true);
    const float d = scale.CalculatedDuration();
    // Advancing the library directly places the two checks 0.01 s before and after the drawn
    // duration, which is finer than a frame allows.
    world->Tweens().Advance(d - 0.01f, d - 0.01f);
    EXPECT_TRUE(scale.IsPlaying());
    world->Tweens().Advance(0.02f, 0.02f);
    EXPECT_FALSE(scale.IsPlaying());
    EXPECT_EQ(scale.GetTransform().LocalScale().x, end);

    // The range ends at 0.4, so 0.7 can only come from the set value, even with randomness still
    // switched on.
    scale.SetDuration(0.7f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scale.ReInit(false).CalculatedDuration(), 0.7f);
}

TEST_F(QAnimationPlayTest, DurationDataModeReadsTheSharedAssetAndFailsWithoutOne) {
    auto data = std::make_unique<game::DurationData>();
    // Both ends of the range are equal, so a draw from it can give only 1. The component's own
    // duration of 0.25 must be ignored in this mode.
    data->value = {1.0f, 1.0f};
    data->SetName("Slow");
    game::DurationData& slow = engine::Resources::Add(std::move(data));
    ScaleAnimation& scale = Make<ScaleAnimation>("Icon", [&](ScaleAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a.isDurationDataMode = true;
        a.duration = 0.25f;
        a._durationData = &slow;
    });
    EXPECT_EQ(scale.ReInit(false).CalculatedDuration(), 1.0f);

    // The mode stays on while the asset is gone. ReInit has to fail then, and not fall back to the
    // component's own duration.
    scale._durationData.Reset();
    try {
        scale.ReInit(false);
        ADD_FAILURE() << "no failure without the asset";
    } catch (const engine::Failure& f) {
        EXPECT_STREQ(f.what(), "No duration data provided!");
    }
}

TEST_F(QAnimationPlayTest, FirstPlayHooksRunAfterEveryResetAndATweenIsMadeOnlyWhenNeeded) {
    ProbeAnimation& probe = Make<ProbeAnimation>("Probe", [](ProbeAnimation& a) {
        a._playMode = AnimationPlayMode::PlayByScript;
        a.duration = 0.125f;
        a._loops = 4;
    });
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    probe.Play();
    // "create" comes last because there was no tween when Play was called.
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"first", "play", "create"}));
    Seconds(1.5f);
    // A count of 4 means two cycles of two legs, and "loop" is recorded twice.
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"first", "play", "create", "loop", "loop"}));

    probe.hooks.clear();
    probe.ReInit(false);
    probe.Play();
    probe.Play();
    probe.SetTarget(other.GetTransform());
    // ReInit has already made the tween, so neither play creates one. "first" follows the reset
    // once, and the second play records only "play".
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"reset", "create", "first", "play", "play", "target"}));
    EXPECT_EQ(&probe.Target(), &other.GetTransform());
}

}  // namespace
