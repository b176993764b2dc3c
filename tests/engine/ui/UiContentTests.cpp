// Scenes describe their UI in content files: every UI component and field a designer sets loads, and a wrong
// value is named.
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Failure.h"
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
    // Returns the collected error text, empty when all fields were read. Faults found later, as
    // components wake, go to the log and not into this text.
    std::string Build(const char* objects) {
        content::ErrorSink errors;
        content::SceneBuilder builder("scene.json", errors);
        const Json json = Json::parse(objects);
        {
            // Fields are read after all objects exist, so a reference such as fillImage can name
            // any object in the tree. The batch spans both steps, so components wake with their
            // fields already set.
            World::LifecycleBatch batch(world);
            builder.BuildObjects(json, "/objects", world.ActiveScene(), nullptr);
            builder.ReadFields();
        }
        // One error takes back everything that was built, which is why the tests of wrong values
        // find no Hud afterwards.
        if (!errors.ToString().empty()) builder.DestroyAll();
        return errors.ToString();
    }
};

TEST_F(UiContentTest, ACanvasTreeLoadsWithEveryField) {
    const std::string errors = Build(R"([
      {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 3, "fitSafeArea": true}}],
       "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                               "anchoredPosition": [0, -10], "sizeDelta": [-20, 40]}},
          {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": true}},
          {"type": "Image", "fields": {"color": "FF000080", "raycastTarget": true, "fillAmount": 0.75,
                                       "cornerRadius": 6}},
          {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4, "fillImage": {"object": "Hud/Bar"}}}],
         "children": [
          {"name": "Caption", "components": [
            {"type": "TextLabel", "fields": {"text": "HP", "color": "FFFFFF", "fontSize": 20,
                                             "alignment": "TopRight"}}]}]}]}
    ])");
    ASSERT_EQ(errors, "");
    // Dereferenced unchecked, which relies on the ASSERT above: after an error the objects are
    // gone and the lookup gives null.
    SceneObject& bar = *world.FindObject("Bar");
    EXPECT_EQ(world.FindObject("Hud")->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_TRUE(world.FindObject("Hud")->GetComponent<Canvas>()->fitSafeArea);
    const Rect rect = bar.GetComponent<RectTransform>()->ScreenRect();
    // The anchors span the parent's top edge, 540 wide at height 960. The width is 540 - 20 = 520,
    // centred by the pivot, so x runs from 10 to 530. The top lies 10 below 960, at 950, and the
    // height of 40 puts the bottom at 910.
    EXPECT_EQ(rect, (Rect{{10, 910}, {530, 950}}));
    EXPECT_EQ(bar.GetComponent<CanvasGroup>()->alpha, 0.5f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(bar.GetComponent<Image>()->color.a, 128.0f / 255.0f, 1e-6f);
    // The slider, enabled with the scene, drove its fill from its value.
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->FillAmount(), 0.4f);
    EXPECT_EQ(bar.GetComponent<Image>()->cornerRadius, 6.0f);
    const TextLabel& caption = *world.FindObject("Caption")->GetComponent<TextLabel>();
    EXPECT_EQ(caption.text, "HP");
    EXPECT_EQ(caption.fontSize, 20.0f);
    EXPECT_EQ(caption.alignment, TextAlignment::TopRight);
    // The point is the centre of the rect worked out above, and the hit is the bar with its
    // raycast target image, not its child Caption.
    EXPECT_EQ(UiSystem::Get().Raycast({270, 930}), &bar);
}

TEST_F(UiContentTest, AWrongValueIsNamedWithItsPath) {
    const std::string errors = Build(R"([
      {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "Image", "fields": {"fillAmount": "full"}}]}
    ])");
    // Indices in the path count from zero, so components/1 is the Image, after the Canvas.
    EXPECT_NE(errors.find("scene.json: /objects/0/components/1/fields/fillAmount: expected a number"), std::string::npos) << errors;
    EXPECT_EQ(world.FindObject("Hud"), nullptr);
}

TEST_F(UiContentTest, AnUnknownAlignmentIsNamedWithItsPath) {
    const std::string errors = Build(R"([
      {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "TextLabel", "fields": {"alignment": "Upper"}}]}
    ])");
    EXPECT_NE(errors.find("scene.json: /objects/0/components/1/fields/alignment: "), std::string::npos) << errors;
    // One allowed name stands for the list the message gives.
    EXPECT_NE(errors.find("MiddleCenter"), std::string::npos) << "lists what it could be: " << errors;
    EXPECT_EQ(world.FindObject("Hud"), nullptr);
}

TEST_F(UiContentTest, AFontSizeThatIsNotAboveZeroIsNamedAsTheLabelWakes) {
    for (const char* size : {"0", "-12"}) {
        // 0 and -12 are well-formed numbers, so reading the field succeeds and Build returns no
        // error. The range is checked only when the label wakes, and that failure lands in the
        // log.
        const std::string errors = Build((std::string(R"([{"name": "Title", "components": [{"type": "TextLabel",
                                         "fields": {"fontSize": )") + size + "}}]}]").c_str());
        ASSERT_EQ(errors, "");
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"A text label's font size must be above 0 pixels, not " +
                                                        std::string(size) + ". (in TextLabel on Title)"});
        // UiFixture's TearDown fails the test if errors are left in the log, so the expected one
        // is removed here.
        log.Clear();
        // The next round builds another Title, and the lookup by name must find that one.
        world.DestroyImmediate(world.FindObject("Title"));
    }
    TextLabel& label = SceneObject::Create("Label").AddComponent<TextLabel>();
    try {
        label.SetFontSize(0.0f);
        ADD_FAILURE() << "no failure for a size of 0";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "fontSize");
    }
    // The refused size left the default in place, so the setter checks before it assigns.
    EXPECT_EQ(label.fontSize, 32.0f);
}

}  // namespace
