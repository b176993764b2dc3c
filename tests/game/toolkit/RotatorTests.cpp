/*
 * Steps a world frame by frame and checks how far a Rotator turns its object and which way. Both
 * tests add the component while the object is inactive, set its fields and then activate it, so
 * that whatever it reads on waking is already in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/frame/FrameTestSupport.h"
#include "game/toolkit/Rotator.h"

namespace {

using engine::SceneObject;

class RotatorTest : public gametest::WorldTest {};

TEST_F(RotatorTest, TurnsAQuarterPerSecondAtNinetyAndStopsWithAFactorOfZero) {
    SceneObject& o = SceneObject::Create("stand");
    o.SetActive(false);
    auto& rotator = o.AddComponent<game::Rotator>();
    rotator._axis = game::Axis::Y;
    rotator.speed = 90.0f;
    o.SetActive(true);
    Step(60);
    // Sixty frames make one second, so each frame turns 1.5 degrees, and the tolerance of 0.5 is
    // narrow enough to notice one frame too many or too few.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, o.GetTransform().EulerAngles().y), 90.0f, 0.5f);
    rotator.speedFactor = 0.0f;
    const float stopped = o.GetTransform().EulerAngles().y;
    Step(30);
    EXPECT_EQ(o.GetTransform().EulerAngles().y, stopped);
}

TEST_F(RotatorTest, ARandomSignTurnsAboutHalfOfThemTheOtherWay) {
    engine::Random::InitState(11);
    int backwards = 0;
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = SceneObject::Create("r");
        o.SetActive(false);
        auto& rotator = o.AddComponent<game::Rotator>();
        rotator.speed = 90.0f;
        rotator._randomizeSign = true;
        o.SetActive(true);
        backwards += rotator.CalculatedSpeed() < 0.0f;
        world->DestroyImmediate(&o);
    }
    // For 400 even draws the share has a standard deviation of 0.025, so 0.07 is nearly three of
    // them. The fixed seed keeps the outcome the same from run to run.
    EXPECT_NEAR(backwards / 400.0, 0.5, 0.07);
}

}  // namespace
