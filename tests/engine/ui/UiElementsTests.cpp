/*
 * Checks how UI components combine and limit their values: group alphas multiply along the parent
 * chain, a fill amount stays between 0 and 1, and a slider drives its fill image. Each test builds
 * a small tree under a canvas with UiFixture's helpers, sets values and reads the results straight
 * back. No frame is stepped, so the effects have to show as soon as a value is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class UiElementsTest : public uitest::UiFixture {};

TEST_F(UiElementsTest, GroupsMultiplyIntoTheAlphaAGraphicShows) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& window = MakeRect("Window", canvas, {0, 0}, {100, 100});
    SceneObject& row = MakeRect("Row", window, {0, 0}, {100, 20});
    auto& label = SceneObject::Create("Label", &row).AddComponent<TextLabel>();
    label.color = {1, 0, 0, 0.5f};
    auto& outer = window.AddComponent<CanvasGroup>();
    auto& inner = row.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.8f;
    EXPECT_FLOAT_EQ(label.ShownAlpha(), 0.5f * 0.5f * 0.8f);
    // A disabled group drops out of the product, leaving 0.5 of the label and 0.5 of the window.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(label.ShownAlpha(), 0.25f);
    // Fading through IAlphaTarget touches the alpha only.
    IAlphaTarget& fadable = label;
    fadable.SetAlpha(1.0f);
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
}

TEST_F(UiElementsTest, FillAmountStaysWithinZeroAndOne) {
    auto& image = *MakeImage("Bar", MakeCanvas("Canvas"), {0, 0}, {100, 10}).GetComponent<Image>();
    for (auto [given, kept] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}}) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.FillAmount(), kept) << given;
        image.fillAmount = given;  // as content might set it
        // Writing the field bypasses the setter, so the limit, NaN included, has to be applied on
        // reading too.
        EXPECT_EQ(image.FillAmount(), kept) << given;
    }
}

TEST_F(UiElementsTest, SliderKeepsItsValueInRangeAndItsFillFollows) {
    SceneObject& canvas = MakeCanvas("Canvas");
    auto& fill = *MakeImage("Fill", canvas, {0, 0}, {100, 10}).GetComponent<Image>();
    auto& slider = canvas.AddComponent<Slider>();
    slider.fillImage = &fill;

    // The maximum goes first because SetValue limits to the current range; 50 of 200 then fills a
    // quarter.
    slider.SetMaxValue(200.0f);
    slider.SetValue(50.0f);
    EXPECT_EQ(slider.Value(), 50.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    slider.SetValue(500.0f);
    EXPECT_EQ(slider.Value(), 200.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    // A lower maximum pulls the value down with it.
    slider.SetMaxValue(80.0f);
    EXPECT_EQ(slider.Value(), 80.0f);
    slider.SetValue(-3.0f);
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
    // An empty range shows nothing rather than dividing by zero.
    slider.SetMaxValue(0.0f);
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
}

}  // namespace
