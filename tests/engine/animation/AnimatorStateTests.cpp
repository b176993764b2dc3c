// States per layer: defaults, cross-fades over time, play, speed, interruptions, freezing, unknown states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationTestSupport.h"

using namespace engine;

namespace animtest {
namespace {

constexpr float kTolerance = 1e-5f;

TEST_F(AnimatorTest, EachLayerStartsInItsDefaultStateWithItsDefaultWeight) {
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");  // no default named: the first state
    EXPECT_EQ(animator->CurrentStateId(0), Animator::StringToHash("Idle"));
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");  // named, though not first
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).Is(Animator::StringToHash("Empty")));
    EXPECT_EQ(animator->GetCurrentStateInfo(1).length, 1.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).loop);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
    // An index of -1 means there is no layer of that name.
    EXPECT_EQ(animator->GetLayerIndex("Actions"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    // The controller has layers 0 and 1; asking past the end gives an invalid info and not a
    // failure.
    EXPECT_FALSE(animator->GetCurrentStateInfo(2).IsValid());
}

TEST_F(AnimatorTest, CrossFadeTakesAFractionOfTheLeftStatesLengthThenTheTargetIsCurrent) {
    // Gives Idle a head start of 0.25, so that the checks below can tell a state that plays on
    // from one that starts again.
    Step(0.25f);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, kTolerance);

    // Idle is 1 s long, Run 0.5 s: half of the state being left is 0.5 s (half of Run would be 0.25 s).
    animator->CrossFade("Run", 0.5f, 0);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    Step(0.25f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->TransitionProgress(0), 0.5f, kTolerance);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    // The state being left keeps playing during the fade: 0.25 before it plus 0.25 s of Idle's 1
    // s.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, kTolerance);
    const AnimatorStateInfo next = animator->GetNextStateInfo(0);
    EXPECT_TRUE(next.Is(Animator::StringToHash("Run")));
    EXPECT_NEAR(next.normalizedTime, 0.5f, kTolerance);  // 0.25 s of a 0.5 s state

    Step(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->CurrentStateName(0), "Run");
    // Run has played 0.5 s since the fade began, a full pass of its 0.5 s. The looping state
    // reports 1.0 and does not wrap to 0, so code that waits for a value of at least 1 works on
    // loops too.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 1.0f, kTolerance);
    EXPECT_FALSE(animator->GetNextStateInfo(0).IsValid());
    // The other layer was never touched.
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeCountsDurationAndOffsetInSeconds) {
    animator->CrossFadeInFixedTime("Death", 0.25f, 0, 0.5f);  // Death is 2 s: the offset is a quarter of it
    EXPECT_NEAR(animator->GetNextStateInfo(0).normalizedTime, 0.25f, kTolerance);
    Step(0.125f);
    EXPECT_NEAR(animator->TransitionProgress(0), 0.5f, kTolerance);
    Step(0.125f);
    EXPECT_EQ(animator->CurrentStateName(0), "Death");
    // Offset 0.5 s plus 0.25 s of fade makes 0.75 s of Death's 2 s. The target plays from the
    // first moment of the fade, not from its end.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.375f, kTolerance);
}

TEST_F(AnimatorTest, ZeroDurationCrossFadeAndPlaySwitchAtOnceAndDropARunningTransition) {
    // In CrossFade the last argument is a fraction of the target's length, unlike the seconds of
    // CrossFadeInFixedTime: 0.5 puts Run at its middle.
    animator->CrossFade("Run", 0.0f, 0, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->CurrentStateName(0), "Run");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, kTolerance);

    // The whole of Run's 0.5 s, so one step of 0.125 s leaves the fade well under way for Play to
    // cut off.
    animator->CrossFade("Idle", 1.0f, 0);
    Step(0.125f);
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->Play("Death", 0, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->CurrentStateName(0), "Death");
    Step(0.5f * 0.5f);
    // Play's offset is a fraction as well: 0.5 plus 0.25 s of Death's 2 s is 0.625. Had the
    // dropped fade lived on, it would have shown up in this frame.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.625f, kTolerance);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, AnimatorSpeedAndStateSpeedBothPaceAState) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        float expected;  // Run's normalized time after 0.125 s
    };
    // Expected is 0.125 s * both speeds / Run's 0.5 s, so speeds 1 and 3 give 0.75. A negative
    // animator speed counts as 0: the state stands still and does not run backwards.
    const Case cases[] = {{1.0f, 1.0f, 0.25f}, {2.0f, 1.0f, 0.5f},  {1.0f, 3.0f, 0.75f},
                          {0.0f, 1.0f, 0.0f},  {-1.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.25f}};
    for (const Case& c : cases) {
        animator->speed = c.animatorSpeed;
        // Index 1 is Run. The animator reads the speed from the controller as it plays, so the
        // change works without a new SetController call.
        controller->layers[0].states[1].speed = c.stateSpeed;
        // Starts Run at 0 again even when it is already current, so the cases do not add up.
        animator->Play("Run", 0);
        Step(0.125f);
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, c.expected, kTolerance)
            << "animator speed " << c.animatorSpeed << ", state speed " << c.stateSpeed;
    }
}

TEST_F(AnimatorTest, TransitionsRunAtTheAnimatorsSpeed) {
    animator->speed = 2.0f;
    animator->CrossFade("Run", 0.5f, 0);  // 0.5 s of animator time, so 0.25 s of game time
    Step(0.125f);
    // 0.125 s at speed 2 is 0.25 s of the 0.5 s fade.
    EXPECT_NEAR(animator->TransitionProgress(0), 0.5f, kTolerance);
    Step(0.125f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->CurrentStateName(0), "Run");
}

TEST_F(AnimatorTest, CrossFadeToTheStateBeingReachedGoesOnButToTheCurrentStateRestartsIt) {
    animator->CrossFade("Run", 0.5f, 0);
    Step(0.25f);
    animator->CrossFade("Run", 0.5f, 0);  // attacks ask again and again: the fade must not start over
    // Still 0.5: the repeated request neither resets the progress nor picks a new duration.
    EXPECT_NEAR(animator->TransitionProgress(0), 0.5f, kTolerance);
    Step(0.25f);
    ASSERT_EQ(animator->CurrentStateName(0), "Run");
    ASSERT_FALSE(animator->IsInTransition(0));

    // Run is now the current state and no longer a target, so the same call starts a new fade,
    // from Run into a second pass of Run that begins at 0.
    animator->CrossFade("Run", 0.5f, 0);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextStateInfo(0).Is(Animator::StringToHash("Run")));
    EXPECT_EQ(animator->GetNextStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, AnInterruptedCrossFadeLeavesFromTheStateItWasHeadingFor) {
    animator->CrossFade("Run", 0.5f, 0);
    Step(0.25f);  // Run is at 0.5
    // Now Run (0.5 s) is the state being left: half of it is 0.25 s.
    animator->CrossFade("Death", 0.5f, 0);
    // Run becomes the state being left at once, with the time it had reached, and Idle drops out
    // although its fade was only half done.
    EXPECT_EQ(animator->CurrentStateName(0), "Run");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, kTolerance);
    EXPECT_TRUE(animator->GetNextStateInfo(0).Is(Animator::StringToHash("Death")));
    Step(0.125f);
    EXPECT_NEAR(animator->TransitionProgress(0), 0.5f, kTolerance);
    Step(0.125f);
    EXPECT_EQ(animator->CurrentStateName(0), "Death");
    // Death has played 0.25 s of its 2 s since the second fade began.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.125f, kTolerance);
}

TEST_F(AnimatorTest, LayerMinusOneMeansTheFirstLayerWithTheState) {
    // With no layer given the animator looks for the state itself. Shot exists on layer 1 alone,
    // so layer 0 must stay in Idle.
    animator->CrossFade("Shot", 0.0f);
    EXPECT_EQ(animator->CurrentStateName(1), "Shot");
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    animator->Play(Animator::StringToHash("Death"));
    EXPECT_EQ(animator->CurrentStateName(0), "Death");
}

TEST_F(AnimatorTest, AStateAskedForOnALayerWithoutItChangesNothingAndIsWarnedAboutOnce) {
    Step(0.25f);
    animator->CrossFade("Dance", 0.1f, 0);
    animator->CrossFade("Shot", 0.1f, 0);  // exists, but on the other layer
    // Idle exists, but there is no layer 5.
    animator->Play("Idle", 5);
    animator->CrossFadeInFixedTime(Animator::StringToHash("Fly"), 0.1f, 1);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->IsInTransition(1));
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, kTolerance);
    // Four requests fail and one warning is logged. The first miss silences the later ones even
    // though they name other states and layers, which keeps a request repeated every frame from
    // flooding the log.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Animator on Model: no state \"Dance\" on layer 0 of the controller \"Unit\""});
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerHasNoStatesAndSaysSo) {
    Animator& bare = SceneObject::Create("Bare").AddComponent<Animator>();
    EXPECT_EQ(bare.LayerCount(), 0);
    // Asked for by id there is no name to show, so the warning below gives the number and says
    // that the controller is missing.
    bare.CrossFade(Animator::StringToHash("Death"), 0.1f, 1);
    Step(0.25f);
    EXPECT_EQ(bare.CurrentStateName(1), "");
    EXPECT_FALSE(bare.GetCurrentStateInfo(0).IsValid());
    EXPECT_EQ(bare.GetLayerWeight(0), 0.0f);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Animator on Bare: no state with id " +
                                       std::to_string(Animator::StringToHash("Death")) +
                                       " on layer 1 (it has no controller)"});
}

// Runs the same check for both ways of switching an animator off: its own enabled flag and its
// object's active flag.
TEST_F(AnimatorTest, DisabledOrDeactivatedItIsFrozenButParameterWritesLand) {
    enum class Freeze { Component, Object };
    for (Freeze freeze : {Freeze::Component, Freeze::Object}) {
        // In the second round the layer is still fading to Death from the first; Play drops that
        // fade and sets Run back to 0, so both rounds start alike.
        animator->Play("Run", 0);
        animator->CrossFade("Death", 1.0f, 0);  // 0.5 s
        Step(0.125f);
        // 0.125 s of the 0.5 s fade, so 0.25.
        const float progress = animator->TransitionProgress(0);
        int ikPasses = 0;
        const EventToken token = animator->OnAnimatorIK.Subscribe([&] { ++ikPasses; });

        if (freeze == Freeze::Component)
            animator->SetEnabled(false);
        else
            object->SetActive(false);
        // One second in all, twice the fade's length: an animator that still ran would have
        // arrived in Death.
        Step(0.25f, 4);
        // State requests are dropped while frozen, not stored for later: the fade from Run to
        // Death is still there below. Only the parameter write lands.
        animator->Play("Idle", 0);
        animator->CrossFade("Idle", 0.0f, 0);
        animator->SetFloat("Movement", 0.5f);
        EXPECT_EQ(ikPasses, 0);
        EXPECT_EQ(animator->CurrentStateName(0), "Run");
        EXPECT_TRUE(animator->GetNextStateInfo(0).Is(Animator::StringToHash("Death")));
        EXPECT_NEAR(animator->TransitionProgress(0), progress, kTolerance);
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, kTolerance);
        EXPECT_EQ(animator->GetFloat("Movement"), 0.5f);

        // Back on, it goes on from where it stood.
        if (freeze == Freeze::Component)
            animator->SetEnabled(true);
        else
            object->SetActive(true);
        Step(0.125f);
        EXPECT_EQ(ikPasses, 1);
        // One frame of 0.125 s moves Run from 0.25 to 0.5 and doubles the progress. The second
        // spent frozen is not caught up.
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, kTolerance);
        EXPECT_NEAR(animator->TransitionProgress(0), progress * 2.0f, kTolerance);
        // The handler refers to ikPasses, which ends with this round of the loop, so it must be
        // removed before the next round steps the world.
        animator->OnAnimatorIK.Unsubscribe(token);
    }
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndUnknownLayersIgnored) {
    animator->SetLayerWeight(1, 2.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(1, -0.5f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.25f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.25f);
    // Writes to layers that do not exist are dropped. Here -1 does not mean "find a layer" as it
    // does for states: layer 0 keeps its weight of 1.
    animator->SetLayerWeight(7, 1.0f);
    animator->SetLayerWeight(-1, 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(7), 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
}

}  // namespace
}  // namespace animtest
