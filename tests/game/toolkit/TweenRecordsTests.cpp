// The move, rotation and scale records played on a transform by the tween library.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/frame/FrameTestSupport.h"
#include "game/toolkit/Move.h"
#include "game/toolkit/Rotation.h"
#include "game/toolkit/Scale.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class TweenRecordsTest : public gametest::WorldTest {
protected:
    // The parent is moved, turned and scaled so that world and local values differ and a record
    // that mixes them up misses its mark. At local (1, 0, 0) the target lies two units from the
    // parent in the world, not one.
    void SetUp() override {
        WorldTest::SetUp();
        parent = &SceneObject::Create("parent");
        parent->GetTransform().SetPosition({0, 0, 10});
        parent->GetTransform().SetEulerAngles({0, 90, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        target = &SceneObject::Create("target", parent).GetTransform();
        target->SetLocalPosition({1, 0, 0});
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

    SceneObject* parent = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(TweenRecordsTest, AMoveGoesRelativeByDefaultOrToAWorldPositionLinearlyOverItsDuration) {
    const Vector3 start = target->Position();
    game::Move move;
    move.to = {0, 4, 0};
    EXPECT_TRUE(move.Play(*target).IsPlaying());
    Step(30);
    // The offset counts in world units; added to the local position it would be doubled by the
    // parent's scale. One frame moves the target 4/60, about 0.067, so the tolerance of 0.05 is
    // less than a frame's travel.
    EXPECT_LT(Distance(target->Position(), start + Vector3{0, 2, 0}), 0.05f) << "linear: halfway at half time";
    // That makes 61 frames for a tween of one second. The spare frame keeps rounding in the summed
    // frame times from leaving it just short of its end, and the 31, 61 and 16 frames further on
    // work the same way.
    Step(31);
    EXPECT_LT(Distance(target->Position(), start + Vector3{0, 4, 0}), 1e-3f);

    move.isRelative = false;
    move.to = {3, 3, 3};
    move.duration = 0.5f;
    move.Play(*target);
    Step(31);
    EXPECT_LT(Distance(target->Position(), {3, 3, 3}), 1e-3f) << "a world position, not a local one";
}

TEST_F(TweenRecordsTest, ARotationTurnsTheWorldOrTheLocalRotationAndAddsWhenRelative) {
    // This name hides the fixture's world for the rest of the test; Step is a member function and
    // still reaches the fixture's own.
    game::Rotation world;
    world.to = {0, 45, 0};
    world.Play(*target);
    Step(61);
    EXPECT_NEAR(engine::Quaternion::Angle(target->Rotation(), engine::Quaternion::Euler({0, 45, 0})), 0.0f, 0.1f);

    game::Rotation local;
    local.to = {0, 30, 0};
    local.isLocal = true;
    local.Play(*target);
    Step(61);
    EXPECT_NEAR(engine::Quaternion::Angle(target->LocalRotation(), engine::Quaternion::Euler({0, 30, 0})), 0.0f, 0.1f);

    // The same record is played again from where it ended, so its 30 degrees are added to the 30
    // already there and give 60.
    local.isRelative = true;
    local.Play(*target);
    Step(61);
    EXPECT_NEAR(engine::Quaternion::Angle(target->LocalRotation(), engine::Quaternion::Euler({0, 60, 0})), 0.0f, 0.1f);
}

TEST_F(TweenRecordsTest, AScaleSetsTheLocalScaleOnEveryAxisAndAddsWhenRelative) {
    // Unequal axes at the start show that the single number sets all three, and does not multiply
    // what was there.
    target->SetLocalScale({1, 2, 3});
    game::Scale scale;
    scale.to = 0.5f;
    scale.duration = 0.25f;
    scale.Play(*target);
    Step(16);
    EXPECT_LT(Distance(target->LocalScale(), {0.5f, 0.5f, 0.5f}), 1e-3f);

    scale.isRelative = true;
    scale.Play(*target);
    Step(16);
    // The relative play adds 0.5 to the 0.5 reached before, which gives 1; multiplying would give
    // 0.25.
    EXPECT_LT(Distance(target->LocalScale(), {1, 1, 1}), 1e-3f);
}

}  // namespace
