// The shared punches and shakes, and restarting tweens by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathAssertions.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/AnimationTestSupport.h"
#include "game/presentation/TweenSettings.h"
#include "game/presentation/TweenSugar.h"

namespace {

using engine::Tween;
using engine::Vector3;
using game::TweenSugar;
using presentationtest::AlphaGraphic;
using presentationtest::AnimationTest;

// Plays the shared punches and shakes on real transforms frame by frame, checking their length,
// their reach and the return to the start, then checks which tweens a restart by id touches. Icon
// supplies a transform to punch and Measure plays the tween on it to its end. LoadSettings
// registers the asset the effects read, so a test that skips it sees the defaults. A test changes
// the settings before it creates the effect.
class TweenSugarTest : public AnimationTest {
protected:
    // The scale starts at 2 and not 1, so a punch that ended at unit scale would fail Measure's
    // closing check.
    engine::Transform& Icon() {
        engine::Transform& t = engine::SceneObject::Create("Icon").GetTransform();
        t.SetLocalScale({2.0f, 2.0f, 2.0f});
        return t;
    }

    // How long the tween plays, to the frame, and how far the scale strays from its start meanwhile.
    struct Run {
        float seconds;
        float furthest;
    };
    // The tween already exists when the start scale is read, but no frame has run yet. Time is
    // counted in whole frames, which is why callers compare durations to within one frame. Only x
    // is followed for the reach, while the closing check covers all three axes.
    Run Measure(engine::Transform& t, Tween tween) {
        const Vector3 start = t.LocalScale();
        Run run{0.0f, 0.0f};
        // The five-second limit keeps a tween that does not end from hanging the test; the
        // duration check then fails instead.
        while (tween.IsActive() && run.seconds < 5.0f) {
            Frames(1);
            run.seconds += kFrame;
            run.furthest = std::max(run.furthest, std::abs(t.LocalScale().x - start.x));
        }
        EXPECT_EQ(t.LocalScale(), start);
        return run;
    }

    static game::TweenSettings& LoadSettings() {
        auto settings = std::make_unique<game::TweenSettings>();
        settings->SetName("TweenSettings");
        // Ownership moves to the resources, and the returned reference lets a test change the
        // fields afterwards.
        return engine::Resources::Add(std::move(settings));
    }
};

TEST_F(TweenSugarTest, WithoutASettingsAssetThePunchesUseTheirDefaults) {
    struct Case {
        const char* name;
        Tween (*punch)(engine::Transform&);
        float duration;
    };
    const Case cases[] = {{"UI", &TweenSugar::PunchUI, 0.3f}, {"gameplay", &TweenSugar::PunchGameplay, 0.2f}};
    for (const Case& c : cases) {
        // A new icon for each case, so one punch cannot disturb the measurement of the other.
        engine::Transform& icon = Icon();
        const Run run = Measure(icon, c.punch(icon));
        EXPECT_NEAR(run.seconds, c.duration, kFrame) << c.name;
        EXPECT_GT(run.furthest, 0.05f) << c.name;
        EXPECT_LE(run.furthest, 0.2f + 1e-5f) << c.name;  // the amplitude
    }
}

TEST_F(TweenSugarTest, ThePunchesAndShakesReadTheSettingsAsset) {
    game::TweenSettings& settings = LoadSettings();
    settings.UIPunch.duration = 0.5f;
    settings.UIPunch.amplitude = 1.0f;
    settings.UIPunch.vibrato = 4;
    settings.UIPunch.elasticity = 1.0f;
    settings.GameplayShake.duration = 0.25f;
    settings.GameplayShake.amplitude = 0.5f;
    settings.GameplayShake.vibrato = 20;
    settings.GameplayShake.randomness = 90.0f;

    engine::Transform& icon = Icon();
    const Run run = Measure(icon, TweenSugar::PunchUI(icon));
    EXPECT_NEAR(run.seconds, 0.5f, kFrame);
    // Half the amplitude of 1 set above, and beyond the 0.2 that bounds the default punch, so the
    // asset's value must have been used.
    EXPECT_GT(run.furthest, 0.5f);

    engine::Transform& camera = engine::SceneObject::Create("Camera").GetTransform();
    camera.SetLocalPosition({1.0f, 2.0f, 3.0f});
    Tween shake = TweenSugar::ShakeGameplay(camera);
    float furthest = 0.0f;
    int frames = 0;
    while (shake.IsActive() && frames < 100) {
        Frames(1);
        ++frames;
        // The amplitude bounds each axis separately, so the offset's length may exceed 0.5 and is
        // only checked from below.
        const Vector3 offset = camera.LocalPosition() - Vector3{1.0f, 2.0f, 3.0f};
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(offset.z), 0.5f + 1e-5f);
        furthest = std::max(furthest, offset.magnitude());
    }
    EXPECT_EQ(frames, 16);
    EXPECT_GT(furthest, 0.1f);
    EXPECT_TRUE(mathtest::Near(camera.LocalPosition(), {1.0f, 2.0f, 3.0f}, 1e-6f));
}

TEST_F(TweenSugarTest, RestartTweenRestartsEveryTweenOfThatIdOnTheObjectAndNothingElse) {
    engine::SceneObject& button = engine::SceneObject::Create("Button");
    AlphaGraphic& graphic = button.AddComponent<AlphaGraphic>();
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    // Linear easing makes each value a plain fraction of the time played, and without auto-kill a
    // tween stays available for a restart after it completes.
    auto linear = [](Tween t) { return t.SetEase(engine::Ease::Linear).SetAutoKill(false); };
    // Two tweens share the id on the button, one on its transform and one on its graphic. The
    // other two differ from them in the id alone or in the object alone.
    linear(engine::DOMoveX(button.GetTransform(), 4.0f, 1.0f)).SetId("show");
    linear(engine::DOFade(graphic, 0.0f, 1.0f)).SetId("show");
    linear(engine::DOMoveY(button.GetTransform(), 4.0f, 1.0f)).SetId("hide");
    linear(engine::DOMoveX(other.GetTransform(), 4.0f, 1.0f)).SetId("show");
    Seconds(0.5f);

    TweenSugar::RestartTween(button, "show");
    // The start values are back before another frame runs: x falls from 2 to 0 and alpha rises
    // from 0.5 to 1. The two tweens that don't match keep their halfway value of 2.
    EXPECT_EQ(button.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(graphic.alpha, 1.0f);
    EXPECT_EQ(button.GetTransform().Position().y, 2.0f);
    EXPECT_EQ(other.GetTransform().Position().x, 2.0f);
    Seconds(0.25f);
    // A quarter of the way from the restart: 4 * 0.25 = 1 for x, and 1 - 0.25 = 0.75 for alpha.
    EXPECT_EQ(button.GetTransform().Position().x, 1.0f);
    EXPECT_EQ(graphic.alpha, 0.75f);
}

}  // namespace
