// Button feedback animations: which events play them and where their tweens land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/frame/FrameTestSupport.h"
#include "game/hud/ColorUIAnim.h"
#include "game/hud/RoundnessUIAnim.h"
#include "game/hud/SizeUIAnim.h"
#include "game/ui/QButton.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using game::UIEvent;

class UIAnimTest : public gametest::WorldTest {
protected:
    // The object is made inactive so that a test can add the animation and fill in its fields
    // before SetActive(true) wakes them all together. The button and image members point at the
    // latest object made, so a test that calls this twice loses its hold on the first pair.
    SceneObject& MakeButton() {
        SceneObject& object = Inactive("Button");
        button = &object.AddComponent<game::QButton>();
        image = &object.AddComponent<engine::Image>();
        return object;
    }
    // Turns seconds into frames at 60 a second. The added 0.5 rounds to the nearest frame, so a
    // product that lands just under a whole number does not lose one: 0.2 s gives 12 frames.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    game::QButton* button = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(UIAnimTest, ASizeAnimWithDefaultsShrinksWhilePressedAndComesBackWhenReleased) {
    SceneObject& object = MakeButton();
    object.AddComponent<game::SizeUIAnim>();
    object.SetActive(true);

    button->PointerDown.Invoke();
    Seconds(0.1f);
    // Six frames into the press. The strict bounds on both sides show a tween under way: a jump
    // straight to 0.9 would fail the second check, and no movement at all the first.
    const float halfway = object.GetTransform().LocalScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.9f);
    Seconds(0.1f);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(0.9f, 0.9f, 0.9f));

    // Hovering is not what a Click animation follows.
    button->MouseExit.Invoke();
    Seconds(0.3f);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(0.9f, 0.9f, 0.9f));

    button->PointerUp.Invoke();
    Seconds(0.2f);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::one());
}

TEST_F(UIAnimTest, AnAlphaOnlyColorAnimFadesItsGraphicsWhileHoveredAndBackToTheirOwnAlphas) {
    SceneObject& object = MakeButton();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& other = SceneObject::Create("Icon", &object).AddComponent<engine::Image>();
    // The two graphics start at different alphas, 1.0 and 0.5. Both fade to 0.7, but each must
    // come back to its own, so one remembered alpha shared by both would fail the last check.
    other.color = {1.0f, 1.0f, 1.0f, 0.5f};
    auto& anim = object.AddComponent<game::ColorUIAnim>();
    anim.eventType = UIEvent::Hover;
    anim.isAlphaOnly = true;
    anim.targetGraphics = {image, &other};
    object.SetActive(true);

    button->PointerDown.Invoke();  // a Hover animation ignores presses
    // Longer than the 0.2 s the fade takes below, so a fade wrongly started by the press would
    // have finished and shown.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    button->MouseEnter.Invoke();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
    EXPECT_FLOAT_EQ(other.color.a, 0.7f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);  // only the alpha moves

    button->MouseExit.Invoke();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(other.color.a, 0.5f);
}

TEST_F(UIAnimTest, AColorAnimTintsToItsColourOrByItWhenRelativeAndBack) {
    struct Case {
        bool relative;
        Color pressed;
    };
    // Neither case sets a target colour, so the default one is used. Absolute, the image lands on
    // it: black at alpha 0.7. Relative, it is added to the image's own colour: 0.3 + 0 stays 0.3
    // and 0.5 + 0.7 gives 1.2, so the sum is not clamped to 1. Multiplying would give 0 and 0.35
    // instead.
    for (const Case c : {Case{false, {0.0f, 0.0f, 0.0f, 0.7f}}, Case{true, {0.3f, 0.3f, 0.3f, 1.2f}}}) {
        SceneObject& object = MakeButton();
        image->color = {0.3f, 0.3f, 0.3f, 0.5f};
        auto& anim = object.AddComponent<game::ColorUIAnim>();
        anim.isRelative = c.relative;
        anim.targetGraphics = {image};
        object.SetActive(true);

        button->PointerDown.Invoke();
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(image->color.r, c.pressed.r) << "relative " << c.relative;
        EXPECT_FLOAT_EQ(image->color.a, c.pressed.a) << "relative " << c.relative;
        button->PointerUp.Invoke();
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(image->color.r, 0.3f) << "relative " << c.relative;
        EXPECT_FLOAT_EQ(image->color.a, 0.5f) << "relative " << c.relative;
    }
}

TEST_F(UIAnimTest, ARoundnessAnimRoundsEveryTargetAndReturnsToTheFirstTargetsRadius) {
    SceneObject& object = MakeButton();
    image->cornerRadius = 4.0f;
    auto& second = SceneObject::Create("Face", &object).AddComponent<engine::Image>();
    // The radii start apart, at 4 and 8, so that the way back tells them from each other: the
    // second image ends at 4, not at its own 8. This differs from the colour animation, which
    // restores each graphic separately.
    second.cornerRadius = 8.0f;
    auto& anim = object.AddComponent<game::RoundnessUIAnim>();
    anim.targets = {image, &second};
    object.SetActive(true);

    button->PointerDown.Invoke();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->cornerRadius, 12.0f);
    EXPECT_FLOAT_EQ(second.cornerRadius, 12.0f);
    button->PointerUp.Invoke();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->cornerRadius, 4.0f);
    EXPECT_FLOAT_EQ(second.cornerRadius, 4.0f);
}

TEST_F(UIAnimTest, DisabledItNoLongerFollowsTheButton) {
    SceneObject& object = MakeButton();
    auto& anim = object.AddComponent<game::SizeUIAnim>();
    object.SetActive(true);
    // Switched off after the object was activated, so the animation has already had its chance to
    // listen to the button and must let go of it here.
    anim.SetEnabled(false);
    button->PointerDown.Invoke();
    Seconds(0.3f);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::one());
}

TEST_F(UIAnimTest, WithoutAButtonItFailsNamingItsObject) {
    // The sink is in place before the object is activated, since activation is what logs the
    // error. The whole list is compared, so a second error would fail the test as well.
    engine::CapturingSink log;
    SceneObject& object = Inactive("Plain");
    object.AddComponent<game::SizeUIAnim>();
    object.SetActive(true);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SizeUIAnim on \"Plain\" needs a QButton on the same object. "
                                                     "(in SizeUIAnim on Plain)"});
}

}  // namespace
