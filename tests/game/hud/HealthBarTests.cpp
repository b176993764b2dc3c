/*
 * Checks that a HealthBar copies a Health's points to a slider and colours the fill by their share
 * of the maximum. The fixture wires a crate with 40 points to a bar whose gradient runs from red
 * to green, and the tests change the crate's points and read the slider and fill straight
 * afterwards. The bar follows only while it is enabled, and it has to stay quiet after its target
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/health/Health.h"
#include "game/hud/HealthBar.h"
#include "game/frame/FrameTestSupport.h"

namespace {

using engine::Color;
using engine::SceneObject;
using game::HealthBar;

// Comparing colours as hex text ignores float differences too small to change a written digit.
std::string Text(Color c) { return c.ToHexRGBA(); }

// A crate's points on a slider whose fill goes from red when empty to green when full.
class HealthBarTest : public gametest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        crate = &SceneObject::Create("crate").AddComponent<game::Health>();
        crate->SetMaxPoints(40.0f, true);

        // The bar's object stays inactive until its references and gradient are set, so the bar
        // finds them ready when it is first enabled. Its `slider` is left unset on purpose,
        // because a test checks that the bar finds the one on its own object.
        SceneObject& barObject = Inactive("bar");
        fill = &SceneObject::Create("fill", &barObject).AddComponent<engine::Image>();
        slider = &barObject.AddComponent<engine::Slider>();
        slider->fillImage = fill;
        bar = &barObject.AddComponent<HealthBar>();
        bar->targetHealth = crate;
        bar->fill = fill;
        bar->gradient.colorKeys = {{Color::red(), 0.0f}, {Color::green(), 1.0f}};
        barObject.SetActive(true);
        Step();
    }

    // Members are constructed before SetUp runs, so errors logged while the bar is being wired up
    // are captured too.
    engine::CapturingSink log;
    game::Health* crate = nullptr;
    engine::Image* fill = nullptr;
    engine::Slider* slider = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, ItStartsFullInTheFullColour) {
    EXPECT_EQ(bar->slider.Get(), slider) << "the slider of its own object";
    EXPECT_FLOAT_EQ(slider->maxValue, 40.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 40.0f);
    EXPECT_EQ(Text(fill->color), Text(Color::green()));
}

TEST_F(HealthBarTest, EveryChangeOfPointsMovesTheSliderAndRecoloursTheFill) {
    // 40 - 30 leaves 10, a share of 10 / 40 = 0.25, which mixes 0.75 red with 0.25 green.
    crate->ApplyDamage(nullptr, 30.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_EQ(Text(fill->color), Text({0.75f, 0.25f, 0.0f, 1.0f}));

    crate->SetMaxPoints(80.0f, true);
    EXPECT_FLOAT_EQ(slider->maxValue, 80.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 80.0f);
    EXPECT_EQ(Text(fill->color), Text(Color::green()));
}

TEST_F(HealthBarTest, PointsBeyondTheMaximumShowAFullBar) {
    // The crate holds 55 points but the slider stops at its maximum of 40.
    crate->SetCurrentPoints(55.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 40.0f);
    EXPECT_EQ(Text(fill->color), Text(Color::green()));
}

TEST_F(HealthBarTest, TheLethalHitEmptiesTheBarAndTheHealthsEndLeavesItQuiet) {
    // A hit of 50 on 40 points shows as 0, not as a negative value.
    crate->ApplyDamage(nullptr, 50.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(Text(fill->color), Text(Color::red()));
    Step();  // the crate is destroyed at the end of the frame
    ASSERT_FALSE(bar->targetHealth);
    // The target no longer exists when the bar is disabled, and this must not log an error.
    bar->GetSceneObject().SetActive(false);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(HealthBarTest, ADisabledBarNoLongerFollowsThePoints) {
    bar->SetEnabled(false);
    crate->ApplyDamage(nullptr, 30.0f);
    // The crate is down to 10 points, but the slider keeps the last value it was given.
    EXPECT_FLOAT_EQ(slider->Value(), 40.0f);
}

}  // namespace
