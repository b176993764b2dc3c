#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

TEST(TweenCurveTest, HermiteSegmentsUseTheirTangentsPerUnitOfTime) {
    // Flat ends: the smoothstep shape, 3s^2 - 2s^3.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);

    // Leaving at slope 2, arriving flat: h10 * m0 + h01 at s = 1/2 is 0.125 * 2 + 0.5.
    const AnimationCurve steep{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), 0.75f);

    // The same shape stretched over 2 s with the slope still 1 per second: the span scales the tangent.
    const AnimationCurve stretched{{2.0f, 0.0f, 0.0f, 1.0f}, {4.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(stretched.Evaluate(3.0f), 0.75f);

    // The in-tangent of the right key counts, not its out-tangent.
    const AnimationCurve arriving{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, -50.0f}};
    EXPECT_FLOAT_EQ(arriving.Evaluate(0.5f), 0.25f);  // 0.5 + h11 * 2 = 0.5 - 0.125 * 2
}

TEST(TweenCurveTest, LinearFactoryIsAStraightLineAndTheEndsHoldOutside) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 15.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.9f), 19.5f);
    EXPECT_EQ(line.Evaluate(-5.0f), 10.0f);
    EXPECT_EQ(line.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(line.Evaluate(3.0f), 20.0f);
    EXPECT_EQ(line.Evaluate(100.0f), 20.0f);
}

TEST(TweenCurveTest, KeysAreKeptInTimeOrderAndEachSegmentUsesItsOwnPair) {
    // Given out of order; three linear segments with different slopes.
    AnimationCurve curve{{2.0f, 0.0f, -1.0f, -1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_EQ(curve.AddKey({3.0f, 4.0f, 0.0f, 0.0f}), 3u);
    EXPECT_EQ(curve.AddKey({-1.0f, 5.0f, 0.0f, 0.0f}), 0u);
    ASSERT_EQ(curve.Length(), 5u);
    for (std::size_t i = 1; i < curve.Length(); ++i) EXPECT_LT(curve[i - 1].time, curve[i].time);

    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);  // on a key
    EXPECT_EQ(curve.Evaluate(-3.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 4.0f);
    // Between 1 and 2: from 1 (flat) to 0 (slope -1): h00 + h11 * -1 at s = 1/2.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.5f + 0.125f);
}

TEST(TweenCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve one{{0.5f, 7.0f, 3.0f, 3.0f}};
    EXPECT_EQ(one.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(0.5f), 7.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
}

class TweenCurveEaseTest : public tweentest::TweenTest {};

TEST_F(TweenCurveEaseTest, CustomCurveDrivesTheTweenIncludingWhereItLands) {
    // Out and back: the tween reaches its end value halfway and lands on its start.
    const AnimationCurve there{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    Transform& t = Make("Curved", {1.0f, 0.0f, 0.0f});
    Tween tween = DOMove(t, {5.0f, 0.0f, 0.0f}, 1.0f).SetEase(there);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(t.Position().x, 1.0f + 4.0f * 0.5f);  // halfway up the first segment, flat ends: 1/2
    Advance(0.25f);
    EXPECT_FLOAT_EQ(t.Position().x, 5.0f);
    Advance(0.5f);
    EXPECT_EQ(t.Position().x, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
