/*
 * Presses and releases a button built from JSON and checks where its face and caption stand and
 * whether its shadow shows. The positions are taken from the scene: released, the face rests at
 * its own place, and pressed, at the shadow's. The caption moves with the face through a rectangle
 * that the button looks up from its text. The fixture must therefore have the references filled in
 * before the button wakes.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/content/SceneBuilder.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTestSupport.h"
#include "game/ui/SpriteButton.h"

using namespace engine;

namespace {

class SpriteButtonTest : public uitest::UiFixture {
protected:
    // A button as designers build it: its face and text over a shadow a few pixels lower, wired in content.
    void SetUp() override {
        content::ErrorSink errors;
        content::SceneBuilder builder("scene.json", errors);
        const content::Json objects = content::Json::parse(R"([
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
              {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [300, 120]}},
              {"type": "Image", "fields": {"color": "00000000"}},
              {"type": "SpriteButton", "fields": {"foreground": {"object": "Canvas/Play/Face"},
                                                  "background": {"object": "Canvas/Play/Shadow"},
                                                  "text": {"object": "Canvas/Play/Caption"}}}],
             "children": [
              {"name": "Shadow", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -12]}}]},
              {"name": "Face", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 0]}}]},
              {"name": "Caption", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 0]}},
                                                 {"type": "TextLabel", "fields": {"text": "PLAY"}}]}]}]}
        ])");
        {
            // The batch spans both builder calls: the first makes the objects, the second fills in
            // their fields. The button refers to its own children, which are built after it, so
            // references can be resolved when the whole tree exists. The inner braces end the
            // batch before the lookups below.
            World::LifecycleBatch batch(world);
            builder.BuildObjects(objects, "/objects", world.ActiveScene(), nullptr);
            builder.ReadFields();
        }
        // A mistake in the JSON stops the setup here with its message, before the lookups run into
        // a null pointer.
        ASSERT_EQ(errors.ToString(), "");
        button = world.FindObject("Play")->GetComponent<game::SpriteButton>();
        face = world.FindObject("Face")->GetComponent<RectTransform>();
        caption = world.FindObject("Caption")->GetComponent<RectTransform>();
        shadow = world.FindObject("Shadow");
    }

    static constexpr Vector2 kOn{270, 280};  // the button spans (120, 220) to (420, 340)
    game::SpriteButton* button = nullptr;
    RectTransform* face = nullptr;
    RectTransform* caption = nullptr;
    SceneObject* shadow = nullptr;
};

TEST_F(SpriteButtonTest, ThePressSinksTheFaceOntoItsShadowAndTheReleaseLiftsIt) {
    EXPECT_EQ(button->releasePosition, (Vector2{0, 0}));
    // The press position is the shadow's anchored position, 12 below the face; no field in the
    // scene states it.
    EXPECT_EQ(button->pressPosition, (Vector2{0, -12}));
    EXPECT_EQ(button->textRect.Get(), caption);

    input.PointerDown(kOn);
    Frames();
    EXPECT_EQ(face->anchoredPosition, (Vector2{0, -12}));
    EXPECT_EQ(caption->anchoredPosition, (Vector2{0, -12}));
    // While pressed, the face covers the place of the shadow, which is hidden until the release.
    EXPECT_FALSE(shadow->ActiveSelf());
    input.PointerUp(kOn);
    Frames();
    EXPECT_EQ(face->anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(caption->anchoredPosition, (Vector2{0, 0}));
    EXPECT_TRUE(shadow->ActiveSelf());

    // Disabled, it no longer follows the pointer.
    button->SetEnabled(false);
    input.PointerDown(kOn);
    Frames();
    // The pointer is down on the button, yet the face keeps the released position it had when the
    // component was disabled.
    EXPECT_EQ(face->anchoredPosition, (Vector2{0, 0}));
    EXPECT_TRUE(shadow->ActiveSelf());
}

TEST_F(SpriteButtonTest, WithoutATextOnlyTheFaceMoves) {
    // The rectangle is looked up from the text when the button is enabled, so the text is cleared
    // in between. Without the off and on again the button would hold on to the caption it found at
    // first.
    button->SetEnabled(false);
    button->text.Reset();
    button->SetEnabled(true);
    EXPECT_FALSE(button->textRect);
    // The pressed look is set directly, with no pointer input, and the caption stays at 0 while
    // the face drops to -12.
    button->SetPressed();
    EXPECT_EQ(face->anchoredPosition, (Vector2{0, -12}));
    EXPECT_EQ(caption->anchoredPosition, (Vector2{0, 0}));
}

}  // namespace
