// Animator controllers and animators as content files write them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// Adds nothing to ContentTest; the separate name groups these tests in the runner's output and
// filters.
class AnimatorContent : public ContentTest {};

TEST_F(AnimatorContent, AControllerFileLoadsAndAnAnimatorTemplatePlaysIt) {
    // Base names its second state as the default, so a loader that just took the first would start
    // in Dancing. Face names none and starts in Smile, its first state.
    Write("assets/Dance.json", R"({"type": "AnimatorController", "fields": {"layers": [
        {"name": "Base", "defaultState": "Pose", "states": [
            {"name": "Dancing", "length": 2, "loop": true},
            {"name": "Pose", "length": 0.5, "transitions": [
                {"to": "Dancing", "duration": 0.5, "fixedDuration": true, "hasExitTime": true, "exitTime": 1}]}]},
        {"name": "Face", "defaultWeight": 0.25, "states": [
            {"name": "Smile", "length": 1, "speed": 2, "transitions": [
                {"to": "Smile", "conditions": [{"parameter": "Wink", "mode": "Greater", "threshold": 0.5}]}]}]}]}})");
    Write("templates/Dancer.json", R"({"name": "Dancer", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "Dance"}, "speed": 2}}]})");

    ErrorSink errors;
    Template* dancer = ContentLibrary::Get().FindTemplate("Dancer", errors);
    ASSERT_NE(dancer, nullptr) << errors.ToString();
    Animator* animator = Instantiate(*dancer).GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->speed, 2.0f);
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Pose");
    EXPECT_EQ(animator->GetLayerWeight(1), 0.25f);
    // The info carries the state's own speed; multiplied by the animator's speed it would be 4.
    EXPECT_EQ(animator->GetCurrentStateInfo(1).speed, 2.0f);

    // Pose is 0.5 s played at speed 2: through after two frames of 0.125 s; then 0.5 s of fixed fade at speed 2.
    world->Step(0.125f);
    EXPECT_FALSE(animator->IsInTransition(0));
    world->Step(0.125f);
    // Pose reaches exactly 1.0 here (0.25 s * 2 / 0.5 s), which is enough for an exit time of 1.
    // The fade starts at progress 0 in this frame.
    EXPECT_TRUE(animator->IsInTransition(0));
    world->Step(0.125f);
    // 0.125 s at speed 2 is 0.25 s of the 0.5 s fade. Without fixedDuration the 0.5 would be a
    // fraction of Pose's 0.5 s, and the fade would already be over.
    EXPECT_NEAR(animator->TransitionProgress(0), 0.5f, 1e-5f);
    world->Step(0.125f);
    EXPECT_EQ(animator->CurrentStateName(0), "Dancing");
    EXPECT_EQ(animator->CurrentStateName(1), "Smile");  // Wink was never above 0.5
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(AnimatorContent, AControllerWithMistakesDoesNotLoadAndEveryMistakeIsNamedWithItsPlace) {
    // The second transition's condition has an empty parameter name but still counts as a
    // condition, so it gets no "needs an exit time or a condition" error. Its target "Idle" is
    // found although two states have that name.
    Write("assets/Broken.json", R"({"type": "AnimatorController", "fields": {"layers": [
        {"name": "Base", "defaultState": "Sleep", "defaultWeight": 2, "states": [
            {"name": "Idle", "length": 0},
            {"name": "Idle", "length": 1, "speed": -1},
            {"name": "Walk", "length": 1, "transitions": [
                {"to": "Run"},
                {"to": "Idle", "duration": -1, "conditions": [{"parameter": "", "mode": "If"}]}]}]},
        {"name": "Empty", "states": []}]}})");
    // One mistake is enough for a null result, yet the check goes on to the end, so an author can
    // correct the whole file in one go.
    EXPECT_EQ(Resources::Load<AnimatorController>("Broken"), nullptr);
    const std::string file = Root("{root}/assets/Broken.json: /fields/layers/");
    const std::vector<std::string> expected{
        file + "0/defaultWeight: expected a weight from 0 to 1, got 2",
        file + "0/states/0/length: expected a length above 0 seconds, got 0",
        file + "0/states/1/speed: expected a speed of 0 or more, got -1",
        file + "0/states/1/name: the state \"Idle\" is already state 0 of this layer",
        file + "0/defaultState: no state \"Sleep\" in this layer",
        file + "0/states/2/transitions/0/to: no state \"Run\" in this layer",
        file + "0/states/2/transitions/0: a transition needs an exit time or a condition",
        file + "0/states/2/transitions/1/duration: expected a duration of 0 or more, got -1",
        file + "0/states/2/transitions/1/conditions/0/parameter: a condition needs a parameter name",
        file + "1/states: a layer needs at least one state",
    };
    // The order matters as well: within a layer come its weight, then the values and names of all
    // its states, then the default state and last the transitions. Transitions can thus name
    // states that stand later in the file.
    EXPECT_EQ(log.Errors(), expected);
}

TEST_F(AnimatorContent, AFieldThatDoesNotReadIsReportedAloneAtItsPlace) {
    Write("assets/Typo.json", R"({"type": "AnimatorController", "fields": {"layers": [
        {"states": [{"name": "Idle", "length": "long", "transitions": [
            {"to": "Idle", "hasExitTime": true, "conditions": [{"parameter": "P", "mode": "Sometimes"}]}]}]}]}})");
    // Reading goes on after the first bad field, so both are reported. The rules on values, such
    // as a length above 0, add no follow-on error for the length that was not read.
    EXPECT_EQ(Resources::Load<AnimatorController>("Typo"), nullptr);
    const std::string file = Root("{root}/assets/Typo.json: /fields/layers/0/states/0/");
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  file + "length: expected a number, got \"long\"",
                  file + "transitions/0/conditions/0/mode: expected one of \"If\", \"IfNot\", \"Greater\", \"Less\", "
                         "\"Equals\", \"NotEqual\" (AnimatorConditionMode), got \"Sometimes\""}));
}

}  // namespace
}  // namespace contenttest
