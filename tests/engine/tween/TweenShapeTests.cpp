/*
 * Samples where tweens put a transform and compares the path with numbers worked out from the
 * shape: straight moves, component-wise rotation, scale, hops, and the punches and shakes that
 * return to their start. Parents that are moved, scaled or turned separate local from world
 * results. Shapes with a fixed course are checked at chosen times, while shakes are checked by
 * bounds, changes of direction and the final value. Position shakes draw on the global Random, so
 * their tests set its seed first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/MathAssertions.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

class TweenShapeTest : public tweentest::TweenTest {
protected:
    // Steps through the whole tween in small frames and returns the position after each one.
    std::vector<Vector3> SampleLocal(Transform& t, float duration, int frames) {
        std::vector<Vector3> out;
        for (int i = 0; i < frames; ++i) {
            // The frames add up to duration, so the last sample is where the tween comes to rest;
            // callers compare path.back() with the start exactly.
            Advance(duration / static_cast<float>(frames));
            out.push_back(t.LocalPosition());
        }
        return out;
    }
};

TEST_F(TweenShapeTest, WorldAndLocalMovesAgreeUnderAScaledParent) {
    Transform& parent = Make("Parent", {10.0f, 0.0f, 0.0f});
    parent.SetLocalScale({2.0f, 2.0f, 2.0f});
    Transform& child = SceneObject::Create("Child", &parent.GetSceneObject()).GetTransform();
    child.SetLocalPosition({0.0f, 0.0f, 0.0f});

    // World to local: (12 - 10) / 2 = 1 and 4 / 2 = 2. The local move below goes the other way: 10
    // + 2 * -1 = 8 and 2 * 3 = 6.
    DOMove(child, {12.0f, 4.0f, 0.0f}, 1.0f);
    Advance(1.0f);
    EXPECT_TRUE(Near(child.LocalPosition(), {1.0f, 2.0f, 0.0f}, 1e-5f));

    DOLocalMove(child, {-1.0f, 0.0f, 3.0f}, 1.0f);
    Advance(1.0f);
    EXPECT_TRUE(Near(child.Position(), {8.0f, 0.0f, 6.0f}, 1e-5f));
}

TEST_F(TweenShapeTest, SingleAxisMovesWriteOnlyTheirAxisSoTheyCombine) {
    Transform& t = Make("Mover", {0.0f, 0.0f, 3.0f});
    DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveY(t, 8.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    // Two tweens run on one transform in the same frame. If either wrote the whole position, it
    // could undo the axis that the other one moves.
    EXPECT_EQ(t.Position(), (Vector3{2.0f, 4.0f, 3.0f}));
    Advance(0.5f);
    EXPECT_EQ(t.Position(), (Vector3{4.0f, 8.0f, 3.0f}));

    DOLocalMoveZ(t, 1.0f, 1.0f).SetRelative();
    Advance(1.0f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{4.0f, 8.0f, 4.0f}));
}

TEST_F(TweenShapeTest, RotationGoesComponentWiseFromTheCurrentAnglesNotTheShortWay) {
    Transform& t = Make();
    t.SetEulerAngles({0.0f, 10.0f, 0.0f});
    DORotate(t, {0.0f, 350.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    // Straight through 180; the short way (through 0) would face the other way.
    EXPECT_TRUE(SameRotation(t.Rotation(), Quaternion::Euler(0.0f, 180.0f, 0.0f), 1e-4f));
    Advance(0.5f);
    EXPECT_TRUE(SameRotation(t.Rotation(), Quaternion::Euler(0.0f, 350.0f, 0.0f), 1e-5f));

    // Relative and local, under a turned parent: the local angles grow by the given amount.
    Transform& parent = Make("Parent");
    parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& child = SceneObject::Create("Child", &parent.GetSceneObject()).GetTransform();
    child.SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    // Relative adds to the angles at the start: halfway, x is 30 - 20 / 2 = 20 and z is 45 / 2 =
    // 22.5. The parent's turn must not enter into the local angles.
    DOLocalRotate(child, {-20.0f, 0.0f, 45.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_TRUE(SameRotation(child.LocalRotation(), Quaternion::Euler(20.0f, 0.0f, 22.5f), 1e-4f));
    Advance(0.5f);
    EXPECT_TRUE(SameRotation(child.LocalRotation(), Quaternion::Euler(10.0f, 0.0f, 45.0f), 1e-4f));
    const Quaternion world = Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(10.0f, 0.0f, 45.0f);
    EXPECT_TRUE(SameRotation(child.Rotation(), world, 1e-4f));
}

TEST_F(TweenShapeTest, ScaleUniformlyOrPerAxis) {
    Transform& t = Make();
    DOScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_EQ(t.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    Advance(0.5f);
    // Starts from the 3 that the first tween left, so halfway each axis is the mean of 3 and its
    // target: 2, 3 and 4.
    DOScale(t, Vector3{1.0f, 3.0f, 5.0f}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_EQ(t.LocalScale(), (Vector3{2.0f, 3.0f, 4.0f}));
}

TEST_F(TweenShapeTest, JumpHopsOverTheStraightPathAndLandsOnTheEnd) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad}) {
        SCOPED_TRACE(static_cast<int>(ease));
        Transform& t = Make("Jumper", {0.0f, 0.0f, 0.0f});
        const Vector3 end{4.0f, 1.0f, 2.0f};
        Tween jump = DOJump(t, end, 2.0f, 2, 1.0f).SetEase(ease);
        float highest = -1.0f;
        int landings = 0;
        bool wasUp = false;
        for (int i = 0; i < 1000; ++i) {
            Advance(0.001f);
            const Vector3 p = t.Position();
            const float along = p.x / 4.0f;  // ground progress
            EXPECT_NEAR(p.z, 2.0f * along, 1e-4f);
            // The end is 1 up, so the straight path is as high as the ground progress, whatever
            // the ease; the rest of p.y is the hop.
            const float aboveLine = p.y - along;
            EXPECT_GE(aboveLine, -1e-4f);
            highest = std::max(highest, aboveLine);
            // A landing is a drop through 0.05 after having been above it, so rounding noise close
            // to the ground does not count as one.
            if (wasUp && aboveLine < 0.05f) ++landings;
            wasUp = aboveLine > 0.05f;
        }
        EXPECT_NEAR(highest, 2.0f, 0.01f);
        EXPECT_EQ(landings, 2);  // the last at the end
        EXPECT_EQ(t.Position(), end);
        EXPECT_FALSE(jump.IsActive());
    }
}

TEST_F(TweenShapeTest, PunchSwingsAroundTheStartAsFarAsElasticityAllowsAndEndsOnIt) {
    struct Case {
        float elasticity;
        float lowestAtLeast, lowestAtMost;
    };
    // The deepest swing back comes about a seventh of the way in, at 85% of the punch, times elasticity.
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.5f, -0.5f, -0.4f}, {1.0f, -1.0f, -0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elasticity);
        const Vector3 start{3.0f, 1.0f, 0.0f};
        Transform& t = Make("Punched", start);
        DOPunchPosition(t, {1.0f, 0.0f, 0.0f}, 1.0f, 5, c.elasticity);
        const std::vector<Vector3> path = SampleLocal(t, 1.0f, 1000);
        float highest = -10.0f, lowest = 10.0f;
        for (const Vector3& p : path) {
            highest = std::max(highest, p.x - start.x);
            lowest = std::min(lowest, p.x - start.x);
            EXPECT_EQ(p.y, start.y);
            EXPECT_EQ(p.z, start.z);
        }
        // Five swings in 1 s put the first peak near 1/20 s, where the fading punch is at about 1
        // - 0.05 = 0.95, between the two bounds.
        EXPECT_LE(highest, 1.0f);
        EXPECT_GE(highest, 0.9f);
        EXPECT_GE(lowest, c.lowestAtLeast - 1e-6f);
        EXPECT_LE(lowest, c.lowestAtMost + 1e-6f);
        EXPECT_EQ(path.back(), start);
    }

    Transform& t = Make("Squashed");
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    Tween punch = DOPunchScale(t, {0.5f, -0.5f, 0.0f}, 0.5f);
    // A swing takes 0.5 / 10 = 0.05 s and peaks after a quarter of it. With 0.025 of the time
    // gone, the punch is at 0.975, so x is 2 + 0.5 * 0.975 = 2.4875 and y is 2 - 0.4875 = 1.5125.
    Advance(0.0125f);  // the first peak of ten swings
    EXPECT_TRUE(Near(t.LocalScale(), {2.4875f, 1.5125f, 2.0f}, 1e-4f));
    Advance(0.5f);
    EXPECT_EQ(t.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenShapeTest, ShakeStaysWithinStrengthMovesOftenAndReturnsToTheStart) {
    Random::InitState(42);
    const Vector3 start{1.0f, 2.0f, 3.0f};
    Transform& t = Make("Shaken", start);
    DOShakePosition(t, 1.0f, 0.5f, 20);
    const std::vector<Vector3> path = SampleLocal(t, 1.0f, 400);
    float farthest = 0.0f;
    int turns = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float distance = Vector3::Distance(path[i], start);
        EXPECT_LE(distance, 0.5f + 1e-5f);
        farthest = std::max(farthest, distance);
        if (i >= 2) {
            // Two steps in a row need three samples, hence i >= 2. A negative dot product means
            // that the direction turned by more than a right angle.
            const Vector3 before = path[i - 1] - path[i - 2];
            const Vector3 after = path[i] - path[i - 1];
            if (Vector3::Dot(before, after) < 0.0f) ++turns;
        }
    }
    EXPECT_GT(farthest, 0.25f);
    EXPECT_GE(turns, 10);  // 20 offsets a second: many changes of direction, not one drift
    EXPECT_EQ(path.back(), start);

    // Late offsets have faded.
    float lateFarthest = 0.0f;
    // Samples 360 to 399 are the last tenth of the shake; there the offset must stay under 0.075,
    // against a strength of 0.5.
    for (std::size_t i = 360; i < path.size(); ++i)
        lateFarthest = std::max(lateFarthest, Vector3::Distance(path[i], start));
    EXPECT_LT(lateFarthest, 0.5f * 0.15f);
}

TEST_F(TweenShapeTest, ShakeKeepsEachAxisWithinItsStrengthAndRepeatsForTheSameSeed) {
    auto run = [&](uint32_t seed) {
        // Seeded before the shake is created, and each call shakes a new transform, so two runs
        // with one seed start out equal and can be compared exactly.
        Random::InitState(seed);
        Transform& t = Make("Shaken");
        DOShakePosition(t, 0.5f, Vector3{1.0f, 0.0f, 0.25f}, 30, 180.0f, false);
        return SampleLocal(t, 0.5f, 100);
    };
    const std::vector<Vector3> first = run(7);
    float widestX = 0.0f, widestZ = 0.0f;
    for (const Vector3& p : first) {
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::abs(p.x), 1.0f + 1e-6f);
        EXPECT_LE(std::abs(p.z), 0.25f + 1e-6f);
        widestX = std::max(widestX, std::abs(p.x));
        widestZ = std::max(widestZ, std::abs(p.z));
    }
    // The upper bounds above would also hold with no movement at all; these two checks rule that
    // out.
    EXPECT_GT(widestX, 0.3f);
    EXPECT_GT(widestZ, 0.05f);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(TweenShapeTest, ShakeAndPunchRotationComeBackToTheStartRotation) {
    Transform& t = Make();
    const Quaternion start = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    t.SetLocalRotation(start);
    DOShakeRotation(t, 0.5f, 30.0f);
    Advance(0.2f);
    EXPECT_GT(Quaternion::Angle(t.LocalRotation(), start), 0.5f);
    Advance(0.3f);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), start));

    DOPunchRotation(t, {0.0f, 0.0f, 45.0f}, 0.5f, 4);
    // A swing lasts 0.5 / 4 s, so its peak comes after 0.5 / 16 s. By then 1/16 of the time is
    // gone and the 45 degrees have faded to about 42.19.
    Advance(0.5f / 16.0f);  // first peak of four swings
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), start), 45.0f * (1.0f - 1.0f / 16.0f), 0.1f);
    Advance(0.5f);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), start));
}

}  // namespace
