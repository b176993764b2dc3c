// The hook in a scene loaded from JSON: a marker that follows a moving target.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/toolkit/TransformHook.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

// The extra fields are pasted straight after the target field, so the text must be empty or begin
// with a comma. The hook's local (2, 1, -1) under a holder at (0, 4, 0) puts it at (2, 5, -1) in
// the world.
std::string Scene(const std::string& hookFields) {
    return R"({"objects": [
        {"name": "Target", "transform": {"position": [1, 0, 2]}},
        {"name": "Holder", "transform": {"position": [0, 4, 0]}, "children": [
            {"name": "Hook", "transform": {"position": [2, 1, -1]}, "components": [
                {"type": "TransformHook", "fields": {"target": {"object": "Target"})" + hookFields + R"(}}]}]}]})";
}

void ExpectAt(const engine::Transform& t, Vector3 expected) {
    EXPECT_NEAR(t.Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(t.Position().y, expected.y, 1e-4f);
    EXPECT_NEAR(t.Position().z, expected.z, 1e-4f);
}

class TransformHookTest : public support::LoadedSceneTest {};

TEST_F(TransformHookTest, FollowsOnTheGroundPlaneKeepingItsHeightAndJumpsEveryPass) {
    Load("Hook", Scene(R"(, "_followAxes": [1, 0, 1], "followSmoothness": -1)"));
    engine::Transform& target = Object("Target").GetTransform();
    Step();
    // Left its holder where it stood: (2, 5, -1) in the world, 1 to the right of and 3 behind the target.
    engine::Transform& hook = Object("Hook").GetTransform();
    EXPECT_EQ(hook.Parent(), nullptr);
    ExpectAt(hook, {2, 5, -1});

    // The zero in the follow axes keeps the height at 5 whatever the target's height is: a target
    // at (10, 3, -4) puts the hook at (11, 5, -7). One step per target suffices because the
    // negative smoothness makes it jump instead of glide.
    for (const Vector3 to : {Vector3{10, 3, -4}, Vector3{-6, -2, 7}, Vector3{0.5f, 8, 0}}) {
        target.SetPosition(to);
        Step();
        ExpectAt(hook, {to.x + 1, 5, to.z - 3});
    }
}

TEST_F(TransformHookTest, CopiesTheTargetsRotationUnlessTold) {
    Load("Hook", Scene(""));
    Step();
    Object("Target").GetTransform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    Step();
    EXPECT_NEAR(Object("Hook").GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    // The target turns on to 180 degrees while the hook stays at the 90 it last copied, so
    // switching this off holds the rotation and does not reset it.
    On<game::TransformHook>("Hook").hookRotation = false;
    Object("Target").GetTransform().SetRotation(engine::Quaternion::Euler({0, 180, 0}));
    Step();
    EXPECT_NEAR(Object("Hook").GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformHookTest, ASmoothHookCatchesUpGraduallyWithoutOvershooting) {
    // Without the initial swift the hook keeps no offset and heads for the target's own position
    // on all three axes, which is why the end is (11, 0, 2) although the hook was placed
    // elsewhere.
    Load("Hook", Scene(R"(, "followSmoothness": 0.3, "useInitialSwift": false)"));
    Step();
    engine::Transform& hook = Object("Hook").GetTransform();
    Object("Target").GetTransform().SetPosition({11, 0, 2});
    const float before = hook.Position().x;
    Step();
    const float afterOne = hook.Position().x;
    EXPECT_GT(afterOne, before);
    EXPECT_LT(afterOne, 11.0f);
    // The highest x is kept over the whole run, since the final position would not betray an
    // overshoot that had swung back.
    float highest = afterOne;
    // 180 frames are 3 s, ten times the smoothness of 0.3, which is enough to settle within the
    // tolerance of 1e-4.
    for (int i = 0; i < 180; ++i) {
        Step();
        highest = std::max(highest, hook.Position().x);
    }
    EXPECT_LE(highest, 11.0f + 1e-4f);
    ExpectAt(hook, {11, 0, 2});
}

TEST_F(TransformHookTest, RemovesItsObjectOnceTheTargetIsGoneUnlessTold) {
    for (const bool destroyOnParentNull : {true, false}) {
        // The previous round's world goes before the next scene is loaded, so the lookup at the
        // end cannot meet a hook from the earlier round.
        world.reset();
        Load("Hook", Scene(std::string(R"(, "destroyOnParentNull": )") + (destroyOnParentNull ? "true" : "false")));
        Step();
        world->Destroy(&Object("Target"));
        // Two frames are given so that the target's removal and the hook's answer to it need not
        // fall in the same one.
        Step(2);
        // One comparison serves both rounds: the hook must be gone when the flag is true and still
        // there when it is false.
        EXPECT_EQ(world->FindObject("Hook") == nullptr, destroyOnParentNull);
    }
}

TEST_F(TransformHookTest, AnAbsentTargetIsIgnoredWhenSet) {
    Load("Hook", Scene(R"(, "destroyOnParentNull": false)"));
    Step();
    auto& hook = On<game::TransformHook>("Hook");
    // Setting null neither clears the target nor fails; the earlier one stays in use.
    hook.SetTarget(nullptr);
    EXPECT_EQ(hook.Target(), &Object("Target").GetTransform());
}

}  // namespace
