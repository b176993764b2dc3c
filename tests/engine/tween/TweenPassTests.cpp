// Update types, ids, local jumps and how content reads eases and curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathAssertions.h"
#include "engine/tween/AnimationCurveCodec.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using mathtest::Near;

namespace {

class TweenPassTest : public tweentest::TweenTest {};

TEST_F(TweenPassTest, EachUpdateTypeMovesOnlyInItsOwnPass) {
    struct Case {
        TweenUpdateType type;
        // Points to the manager method that drives this type; calling through it lets one loop try
        // each type against each pass.
        void (TweenManager::*pass)(float, float);
    };
    const Case cases[] = {
        {TweenUpdateType::Normal, &TweenManager::Advance},
        {TweenUpdateType::Late, &TweenManager::AdvanceLate},
        {TweenUpdateType::Fixed, &TweenManager::AdvanceFixed},
        {TweenUpdateType::Manual, &TweenManager::ManualUpdate},
    };
    for (const Case& owner : cases) {
        float value = 0.0f;
        Tween tween = DOValue(0.0f, 4.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetUpdateType(owner.type);
        for (const Case& other : cases) {
            if (other.type == owner.type) continue;
            (Tweens().*other.pass)(0.5f, 0.5f);
        }
        // A single foreign pass of 0.5 s would have moved the value to 2. The owner's 0.25 s then
        // gives exactly 1, which also shows that no time was stored up from the other passes.
        EXPECT_EQ(value, 0.0f) << "moved by a pass of another update type: " << int(owner.type);
        (Tweens().*owner.pass)(0.25f, 0.25f);
        EXPECT_EQ(value, 1.0f) << int(owner.type);
        // The tween is only a quarter done and still refers to this iteration's value.
        tween.Kill();
    }
}

// Remembers where its object stood when its LateUpdate ran.
class LateProbe final : public Component {
public:
    void LateUpdate() override { seen.push_back(GetTransform().Position().x); }
    std::vector<float> seen;
};

TEST_F(TweenPassTest, InTheWorldLateTweensMoveAfterLateUpdateAndFixedOnesByPhysicsSteps) {
    Transform& late = Make("Late");
    LateProbe& probe = late.GetSceneObject().AddComponent<LateProbe>();
    DOMoveX(late, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdateType(TweenUpdateType::Late);
    Transform& fixed = Make("Fixed");
    DOMoveX(fixed, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdateType(TweenUpdateType::Fixed);

    // The fixed steps that three such frames hold, counted on a clock of the same kind.
    FrameClock clock;
    int steps = 0;
    for (int i = 0; i < 3; ++i) {
        world.Step(0.05f);
        clock.BeginFrame(0.05f);
        while (clock.TakeFixedStep()) ++steps;
    }
    // LateUpdate saw the value of the frame before: the late pass had not run yet.
    ASSERT_FALSE(probe.seen.empty());
    // Before the third LateUpdate only two late passes had run: 2 * 0.05 s * 10 = 1. The third
    // pass then brings the position to 1.5.
    EXPECT_NEAR(probe.seen.back(), 1.0f, 1e-4f);
    EXPECT_NEAR(late.Position().x, 1.5f, 1e-4f);
    ASSERT_GT(steps, 0);
    // A fixed step lasts 0.02 s, so the distance follows the number of steps and not the 0.15 s of
    // frame time; seven steps, for instance, would give 1.4. The assertion above keeps this from
    // passing with no step at all.
    EXPECT_NEAR(fixed.Position().x, static_cast<float>(steps) * 0.02f * 10.0f, 1e-4f);
}

TEST_F(TweenPassTest, RestartByIdTouchesOnlyTweensOfThatIdOnThatTarget) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Tween ping = DOMoveX(a, 4.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetId("ping");
    // This tween and the next each share one property with ping, the target or the id. A match on
    // only one of the two would restart too much and return 2.
    Tween other = DOMoveY(a, 4.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetId("pong");
    Tween elsewhere = DOMoveX(b, 4.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetId("ping");
    Advance(0.5f);

    EXPECT_EQ(Tweens().Restart(a, "ping"), 1);
    EXPECT_EQ(a.Position().x, 0.0f);
    EXPECT_EQ(a.Position().y, 2.0f);
    EXPECT_EQ(b.Position().x, 2.0f);
    Advance(0.25f);
    EXPECT_EQ(a.Position().x, 1.0f);
    EXPECT_EQ(Tweens().Restart(a, "none"), 0);

    // A killed tween keeps no id behind it for a later tween in its slot.
    ping.Kill();
    other.Kill();
    elsewhere.Kill();
    Advance(0.01f);
    // Created without an id after the Advance has let the three slots be reused. If an old id
    // stayed behind in the slot, the Restart below would return 1.
    Tween reused = DOMoveZ(a, 4.0f, 1.0f).SetAutoKill(false);
    Advance(0.5f);
    EXPECT_EQ(Tweens().Restart(a, "ping"), 0);
    EXPECT_TRUE(reused.IsActive());
}

TEST_F(TweenPassTest, LocalJumpLandsOnTheLocalPointUnderAMovedParentAndHopsOnTheWay) {
    Transform& parent = Make("Parent", {10.0f, 5.0f, 0.0f});
    Transform& child = SceneObject::Create("Child", &parent.GetSceneObject()).GetTransform();
    child.SetLocalPosition({0.0f, 0.0f, 0.0f});
    DOLocalJump(child, {0.0f, 0.0f, 4.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    // Linear ease at half time: the single hop is at its full height of 2, and z is halfway to 4.
    EXPECT_TRUE(Near(child.LocalPosition(), {0.0f, 2.0f, 2.0f}, 1e-4f));
    Advance(0.5f);
    EXPECT_TRUE(Near(child.LocalPosition(), {0.0f, 0.0f, 4.0f}, 1e-5f));
    EXPECT_TRUE(Near(child.Position(), {10.0f, 5.0f, 4.0f}, 1e-5f));
}

TEST(TweenContentTest, CurvesReadFromKeysInAnyOrderAndBadKeysLeaveTheCurveAlone) {
    content::ErrorSink errors;
    content::ReadContext ctx("curve.json", errors, nullptr);
    AnimationCurve curve;
    // The later key comes first and some tangents are left out; neither is an error.
    content::Codec<AnimationCurve>::Read(
        content::Json::parse(R"([{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 0}])"), curve, ctx);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    ASSERT_EQ(curve.Length(), 2u);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);

    const content::Json written = content::Codec<AnimationCurve>::Write(curve, content::DumpContext{});
    AnimationCurve again;
    content::Codec<AnimationCurve>::Read(written, again, ctx);
    EXPECT_EQ(again.Keys().size(), 2u);
    // Between the keys the result depends on the tangents, so this also checks that they survive
    // being written and read.
    EXPECT_EQ(again.Evaluate(0.5f), curve.Evaluate(0.5f));

    // The first key is valid and the second is not; the read must take neither. The old and the
    // new list both hold two keys, so Length alone could not tell them apart, but the value at 1 s
    // does.
    content::Codec<AnimationCurve>::Read(content::Json::parse(R"([{"time": 0}, {"time": "late"}])"), curve, ctx);
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_EQ(curve.Length(), 2u);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
}

TEST(TweenContentTest, EasesReadByTheirNames) {
    content::ErrorSink errors;
    content::ReadContext ctx("ease.json", errors, nullptr);
    Ease ease = Ease::Linear;
    content::Codec<Ease>::Read(content::Json("InOutSine"), ease, ctx);
    EXPECT_EQ(ease, Ease::InOutSine);
    content::Codec<Ease>::Read(content::Json("Custom"), ease, ctx);
    EXPECT_EQ(ease, Ease::Custom);
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    content::Codec<Ease>::Read(content::Json("Wobbly"), ease, ctx);
    EXPECT_EQ(errors.Count(), 1u);
    // An unknown name leaves the value that was read last; it does not fall back to a default.
    EXPECT_EQ(ease, Ease::Custom);
    EXPECT_EQ(content::Codec<Ease>::Write(Ease::OutQuad, content::DumpContext{}), content::Json("OutQuad"));
}

}  // namespace
