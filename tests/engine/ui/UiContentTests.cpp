// Scenes describe their UI in content files: every UI component and field a designer sets loads, and a wrong
// value is named.
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/content/SceneBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using content::Json;

namespace {

class UiContentTest : public uitest::UiFixture {
protected:
    std::string Build(const char* objects) {
        content::ErrorSink errors;
        content::SceneBuilder builder("scene.json", errors);
        const Json json = Json::parse(objects);
        {
            World::LifecycleBatch batch(world);
            builder.BuildObjects(json, "/objects", world.ActiveScene(), nullptr);
            builder.ReadFields();
        }
        if (!errors.ToString().empty()) builder.DestroyAll();
        return errors.ToString();
    }
};

TEST_F(UiContentTest, ACanvasTreeLoadsWithEveryField) {
    const std::string errors = Build(R"([
      {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}}], "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                               "anchoredPosition": [0, -10], "sizeDelta": [-20, 40]}},
          {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": true}},
          {"type": "Image", "fields": {"color": "FF000080", "raycastTarget": true, "fillAmount": 0.75}},
          {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4, "fillImage": {"object": "Hud/Bar"}}}],
         "children": [
          {"name": "Caption", "components": [{"type": "TextLabel", "fields": {"text": "HP", "color": "FFFFFF"}}]}]}]}
    ])");
    ASSERT_EQ(errors, "");
    SceneObject& bar = *world.FindObject("Bar");
    EXPECT_EQ(world.FindObject("Hud")->GetComponent<Canvas>()->sortingOrder, 3);
    const Rect rect = bar.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(rect, (Rect{{10, 910}, {530, 950}}));
    EXPECT_EQ(bar.GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_NEAR(bar.GetComponent<Image>()->color.a, 128.0f / 255.0f, 1e-6f);
    // The slider, enabled with the scene, drove its fill from its value.
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->FillAmount(), 0.4f);
    EXPECT_EQ(world.FindObject("Caption")->GetComponent<TextLabel>()->text, "HP");
    EXPECT_EQ(UiSystem::Get().Raycast({270, 930}), &bar);
}

TEST_F(UiContentTest, AWrongValueIsNamedWithItsPath) {
    const std::string errors = Build(R"([
      {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "Image", "fields": {"fillAmount": "full"}}]}
    ])");
    EXPECT_NE(errors.find("scene.json: /objects/0/components/1/fields/fillAmount: expected a number"), std::string::npos) << errors;
    EXPECT_EQ(world.FindObject("Hud"), nullptr);
}

}  // namespace
