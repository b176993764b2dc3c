// Parameters, the controller's own transitions, swapping controllers and the inverse-kinematics pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace animtest {
namespace {

// Slack for times and progress that come from float arithmetic; lengths such as 0.4 s have no
// exact float form.
constexpr float kTolerance = 1e-5f;

TEST_F(AnimatorTest, ParametersByNameAndByIdAreTheSameAndKindsDoNotMix) {
    // FNV-1a of "a": ids must not change between builds, content refers to names that turn into them.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int32_t>(0xE40C292Cu));
    animator->SetBool("Aiming", true);
    // Writes and reads swap between name and id on purpose, so each pair passes only if both forms
    // reach the same parameter.
    animator->SetFloat(Animator::StringToHash("Movement"), 0.75f);
    animator->SetInteger("Combo", 3);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Aiming")));
    EXPECT_EQ(animator->GetFloat("Movement"), 0.75f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Combo")), 3);
    // A read of the wrong kind gives that kind's zero value and does not convert: Aiming is true
    // but not 1.0, and Combo is 3 but not true. A name that was never written reads the same way.
    EXPECT_EQ(animator->GetFloat("Aiming"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Combo"));
    EXPECT_FALSE(animator->GetBool("Unknown"));

    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Jump")));
    // A trigger is a kind of its own, so GetBool does not see it; IsTriggerSet does.
    EXPECT_FALSE(animator->GetBool("Jump"));
    Step(0.25f);  // no transition tests it: it stays set
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, AStateWithAnExitTimeLeavesByItselfWhenItHasPlayedThrough) {
    // Shot's only transition has an exit time and no condition, so time alone has to bring the
    // layer back to Empty.
    animator->Play("Shot", 1);
    Step(0.25f);
    Step(0.125f);  // 0.375 s of a 0.4 s shot
    EXPECT_FALSE(animator->IsInTransition(1));
    Step(0.125f);  // past its end: the way back (0.25 of 0.4 s) begins
    // At 0.5 s Shot is 0.1 s past its end, as long as the whole fade. That excess is not credited
    // to the fade, or it would be finished already.
    ASSERT_TRUE(animator->IsInTransition(1));
    EXPECT_TRUE(animator->GetNextStateInfo(1).Is(Animator::StringToHash("Empty")));
    Step(0.0625f);
    // 0.0625 s of the 0.1 s fade.
    EXPECT_NEAR(animator->TransitionProgress(1), 0.625f, kTolerance);
    Step(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");
    // Empty has played since the fade began: 0.125 s of its 1 s. The last frame counts in full,
    // including the part after the fade ended.
    EXPECT_NEAR(animator->GetCurrentStateInfo(1).normalizedTime, 0.125f, kTolerance);
}

// A controller with one state A leaving for B when one condition holds.
class ConditionTest : public AnimatorTest {
protected:
    // Builds a separate animator and controller for one case. Without an AddLayer call the states
    // land in layers[0]. The transition has no exit time, so the condition alone decides, and its
    // fade takes half of A's 1 s, long enough to be seen still running after one short step.
    Animator& Make(AnimatorConditionMode mode, float threshold) {
        auto made = std::make_unique<AnimatorController>();
        made->AddState("A", 1.0f, true);
        made->AddState("B", 1.0f, true);
        AnimatorTransition t;
        t.to = "B";
        t.duration = 0.5f;
        t.conditions.push_back({"P", mode, threshold});
        made->layers[0].states[0].transitions.push_back(t);
        Animator& a = SceneObject::Create("Conditioned").AddComponent<Animator>();
        a.SetController(made.get());
        controllers.push_back(std::move(made));
        return a;
    }
    // Owns the controllers, since the animators are handed plain pointers; unique_ptr keeps each
    // address the same while the vector grows. As a member of the derived class it is destroyed
    // before the fixture's world, so the animators outlive their controllers here, a case they
    // detect.
    std::vector<std::unique_ptr<AnimatorController>> controllers;
};

TEST_F(ConditionTest, EachConditionModeComparesItsParameter) {
    using M = AnimatorConditionMode;
    // None leaves the parameter unwritten, which shows what a condition makes of a name the
    // animator has never been given.
    enum class Kind { None, Bool, Float, Integer, Trigger };
    struct Case {
        M mode;
        float threshold;
        Kind kind;
        float value;
        bool fires;
    };
    // The pairs sit on the edges: Greater and Less are strict, so 0.5 against 0.5 fires neither.
    // An unwritten parameter counts as false, so If stays put and IfNot fires. If also accepts a
    // trigger, and Greater also compares an integer.
    const Case cases[] = {
        {M::If, 0, Kind::Bool, 1, true},
        {M::If, 0, Kind::Bool, 0, false},
        {M::If, 0, Kind::None, 0, false},
        {M::IfNot, 0, Kind::None, 0, true},
        {M::IfNot, 0, Kind::Bool, 1, false},
        {M::If, 0, Kind::Trigger, 1, true},
        {M::Greater, 0.5f, Kind::Float, 0.75f, true},
        {M::Greater, 0.5f, Kind::Float, 0.5f, false},
        {M::Less, 0.5f, Kind::Float, 0.25f, true},
        {M::Less, 0.5f, Kind::Float, 0.5f, false},
        {M::Equals, 3, Kind::Integer, 3, true},
        {M::Equals, 3, Kind::Integer, 4, false},
        {M::NotEqual, 3, Kind::Integer, 3, false},
        {M::NotEqual, 3, Kind::Integer, 2, true},
        {M::Greater, 2, Kind::Integer, 3, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A new animator for each case gives it parameters of its own, so a "P" written for one
        // case cannot decide the next. The earlier animators keep running in the same world.
        Animator& a = Make(c.mode, c.threshold);
        switch (c.kind) {
            case Kind::None:
                break;
            case Kind::Bool:
                a.SetBool("P", c.value != 0.0f);
                break;
            case Kind::Float:
                a.SetFloat("P", c.value);
                break;
            case Kind::Integer:
                a.SetInteger("P", static_cast<int32_t>(c.value));
                break;
            case Kind::Trigger:
                a.SetTrigger("P");
                break;
        }
        // One frame is enough for the condition to be tested, and too short for the 0.5 s fade to
        // end, so IsInTransition tells whether it fired.
        Step(0.125f);
        EXPECT_EQ(a.IsInTransition(0), c.fires) << "case " << index;
        ++index;
    }
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionItStarts) {
    AnimatorController hop;
    hop.AddState("Ground", 1.0f, true);
    hop.AddState("Air", 1.0f, true);
    AnimatorTransition up;
    up.to = "Air";
    up.duration = 0.25f;
    up.conditions.push_back({"Jump", AnimatorConditionMode::If, 0.0f});
    // Copies the duration and the Jump condition too, so both ways wait for the same trigger. If
    // it stayed set, the unit would bounce between the states.
    AnimatorTransition down = up;
    down.to = "Ground";
    hop.layers[0].states[0].transitions.push_back(up);
    hop.layers[0].states[1].transitions.push_back(down);
    animator->SetController(&hop);

    animator->SetTrigger("Jump");
    Step(0.125f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    // The first frame completes the 0.25 s fade; the second gives Air a frame in which a leftover
    // trigger would start the way down.
    Step(0.25f, 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Air");  // the same trigger did not send it back down
    EXPECT_FALSE(animator->IsInTransition(0));

    animator->SetTrigger("Jump");
    Step(0.125f);
    // A trigger set anew works in the other direction, so it was the first one that was used up
    // and not the transition that was blocked.
    EXPECT_TRUE(animator->GetNextStateInfo(0).Is(Animator::StringToHash("Ground")));
    animator->SetController(nullptr);  // before `hop` goes
}

TEST_F(AnimatorTest, SwappingTheControllerRestartsTheLayersAndKeepsTheParameters) {
    animator->SetBool("Aiming", true);
    animator->Play("Run", 0);
    animator->Play("Shot", 1);
    // Both layers are now away from their defaults and have advanced, so anything carried over the
    // swap would show below.
    Step(0.125f);

    AnimatorController dance;
    dance.SetName("Dance");
    dance.AddLayer("Base", 1.0f);
    dance.AddState("Pose", 1.0f);
    dance.AddState("Dancing", 2.0f, true);
    animator->SetController(&dance);
    EXPECT_EQ(animator->GetController(), &dance);
    ASSERT_EQ(animator->LayerCount(), 1);
    EXPECT_EQ(animator->CurrentStateName(0), "Pose");
    EXPECT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(animator->GetBool("Aiming"));
    // The new controller has one layer; the old layer 1 and its weight of 0.5 are gone, and an
    // unknown layer reads as 0.
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);

    animator->CrossFade("Dancing", 0.5f, 0);
    // Half of Pose's 1 s is 0.5 s, so two frames of 0.25 s end the fade exactly.
    Step(0.25f, 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Dancing");
    animator->CrossFade("Run", 0.0f, 0);  // the old controller's state is no more
    EXPECT_EQ(animator->CurrentStateName(0), "Dancing");

    // A direct write of the field is picked up too.
    animator->controller = controller.get();
    // No frame is stepped after the write, so the queries themselves must notice the changed
    // field. It also takes the animator off the local `dance` before that is destroyed.
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, AControllerThatIsDestroyedLeavesTheAnimatorWithNoStates) {
    auto shortLived = std::make_unique<AnimatorController>();
    shortLived->AddState("Spin", 1.0f, true);
    animator->SetController(shortLived.get());
    Step(0.125f);
    // The animator still holds the plain pointer it was given and is not told to let go of it.
    shortLived.reset();
    Step(0.125f);  // under the sanitizer a read of the freed states would stop here
    // From here on it answers as if it had no controller: no layers, an empty state name and a
    // null controller.
    EXPECT_EQ(animator->LayerCount(), 0);
    EXPECT_EQ(animator->CurrentStateName(0), "");
    EXPECT_EQ(animator->GetController(), nullptr);
}

TEST_F(AnimatorTest, AControllerBuiltWrongInCodeIsRefusedWithEveryProblem) {
    AnimatorController broken;
    broken.SetName("Broken");
    broken.AddState("Idle", 0.0f);
    broken.AddState("Idle", 1.0f);
    AnimatorTransition nowhere;
    nowhere.to = "Nowhere";
    // With an exit time the transition is allowed to have no condition, so its missing target is
    // its one mistake.
    nowhere.hasExitTime = true;
    broken.layers[0].states[1].transitions.push_back(nowhere);
    animator->SetController(&broken);
    EXPECT_EQ(animator->LayerCount(), 0);
    // Code-built controllers pass through the same rules as content files, but all problems are
    // joined in one message with the object's name in front. States are given by name here, so
    // both the first and the second state appear as "Idle".
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Animator on Model: the controller \"Broken\" cannot be played: "
                                "layer 0, state \"Idle\", length: expected a length above 0 seconds, got 0; "
                                "layer 0, state \"Idle\", name: the state \"Idle\" is already state 0 of this layer; "
                                "layer 0, state \"Idle\", transition 0, to: no state \"Nowhere\" in this layer"});
    Step(0.125f);
    EXPECT_EQ(log.Errors().size(), 1u);  // said once, not every frame
    // `broken` is a local and the fixture's world outlives it, so the animator lets go of it
    // first.
    animator->SetController(nullptr);
}

TEST_F(AnimatorTest, TheIKPassFollowsTheFramesStatesAndItsGoalsAreKept) {
    Transform& grip = SceneObject::Create("Grip").GetTransform();
    grip.SetPosition({0.25f, 1.5f, 0.5f});
    grip.SetEulerAngles({0.0f, 90.0f, 0.0f});
    std::vector<float> seen;
    // The handler holds references to the locals `seen` and `grip`, so the world must not be
    // stepped once this test body has ended.
    animator->OnAnimatorIK.Subscribe(animator, [&] {
        seen.push_back(animator->GetCurrentStateInfo(0).normalizedTime);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        animator->SetIKPosition(AvatarIKGoal::RightHand, grip.Position());
        animator->SetIKRotation(AvatarIKGoal::RightHand, grip.Rotation());
    });
    Step(0.25f);
    Step(0.25f);
    // One pass per step.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.25f, kTolerance);  // already advanced for the frame
    EXPECT_NEAR(seen[1], 0.5f, kTolerance);
    // Exact comparison is right here: the goal returns the value that was set, with no blending or
    // weight applied to it.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), grip.Position());
    EXPECT_EQ(animator->GetIKRotation(AvatarIKGoal::RightHand), grip.Rotation());
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    // The hands are apart: the left one was never touched.
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3::zero());

    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.5f);
    // Weights are clamped to 0 to 1 when written: 1.5 becomes 1 and -2 becomes 0.
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, -2.0f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);
    // Position and rotation weights are separate for each hand: the right hand's position weight
    // is 1 and its rotation weight was never set.
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
}

}  // namespace
}  // namespace animtest
