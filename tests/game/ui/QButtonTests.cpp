/*
 * Feeds pointer input to a button and compares the order in which its events fire. Each event
 * appends its name to one shared list, so a check covers order, repeats and absences together.
 * Input is queued first and takes effect when frames run, and the pointer stays where it was left,
 * which decides whether a later press begins with an enter event.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTestSupport.h"
#include "game/ui/QButton.h"

using namespace engine;
using uitest::Calls;

namespace {

class QButtonTest : public uitest::UiFixture {
protected:
    QButtonTest() {
        SceneObject& canvas = MakeCanvas("Canvas");
        SceneObject& object = MakeImage("Button", canvas, {100, 100}, {200, 80});
        button = &object.AddComponent<game::QButton>();
        label = &SceneObject::Create("Label", &object).AddComponent<TextLabel>();
        // The badge is switched off after its image has been fetched, so that the dimming test can
        // show that inactive children are passed over.
        SceneObject& hidden = MakeImage("Badge", object, {0, 0}, {20, 20});
        badge = hidden.GetComponent<Image>();
        hidden.SetActive(false);
        button->Clicked.Subscribe([this] { calls.push_back("Clicked"); });
        button->PointerDown.Subscribe([this] { calls.push_back("PointerDown"); });
        button->PointerUp.Subscribe([this] { calls.push_back("PointerUp"); });
        button->MouseEnter.Subscribe([this] { calls.push_back("MouseEnter"); });
        button->MouseExit.Subscribe([this] { calls.push_back("MouseExit"); });
    }

    float ImageAlpha() const { return button->GetComponent<Image>()->color.a; }

    static constexpr Vector2 kOn{150, 140};
    static constexpr Vector2 kOff{400, 600};
    game::QButton* button = nullptr;
    TextLabel* label = nullptr;
    Image* badge = nullptr;
};

TEST_F(QButtonTest, AClickFiresOnReleaseOverTheButton) {
    input.PointerDown(kOn);
    Frames();
    EXPECT_EQ(calls, (Calls{"MouseEnter", "PointerDown"}));
    input.PointerUp(kOn);
    Frames();
    EXPECT_EQ(calls, (Calls{"MouseEnter", "PointerDown", "PointerUp", "Clicked"}));
    calls.clear();
    // Released elsewhere: no click.
    input.PointerDown(kOn);
    Frames();
    // The move and the release reach the button in the same frame and must still be reported in
    // order, the exit before the release.
    input.PointerMove(kOff);
    input.PointerUp(kOff);
    Frames();
    EXPECT_EQ(calls, (Calls{"PointerDown", "MouseExit", "PointerUp"}));
}

TEST_F(QButtonTest, NotInteractiveItIgnoresTapsAndShowsDimmedUntilInteractiveAgain) {
    button->SetIsInteractive(false);
    EXPECT_FALSE(button->IsInteractive());
    EXPECT_FLOAT_EQ(ImageAlpha(), 0.7f);
    EXPECT_FLOAT_EQ(label->color.a, 0.7f);
    EXPECT_FLOAT_EQ(badge->color.a, 1.0f);  // inactive children are left as they are

    Tap(kOn);
    // Moving off also clears the hover, which is why the tap after the button is interactive again
    // starts with an enter event.
    input.PointerMove(kOff);
    Frames();
    EXPECT_EQ(calls, Calls{});

    // Setting the value it has changes nothing.
    label->color.a = 0.2f;
    button->SetIsInteractive(false);
    EXPECT_FLOAT_EQ(label->color.a, 0.2f);

    button->SetIsInteractive(true);
    EXPECT_FLOAT_EQ(ImageAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    Tap(kOn);
    EXPECT_EQ(calls, (Calls{"MouseEnter", "PointerDown", "PointerUp", "Clicked"}));

    // The designer's dimming alpha.
    button->_disabledAlpha = 0.3f;
    button->SetIsInteractive(false);
    EXPECT_FLOAT_EQ(ImageAlpha(), 0.3f);
}

TEST_F(QButtonTest, WithClickOnPressItFiresOnceOnThePressAndNotOnTheRelease) {
    button->SetPointerDownAsClick();
    input.PointerDown(kOn);
    Frames();
    EXPECT_EQ(calls, (Calls{"MouseEnter", "PointerDown", "Clicked"}));
    input.PointerUp(kOn);
    Frames();
    EXPECT_EQ(calls, (Calls{"MouseEnter", "PointerDown", "Clicked", "PointerUp"}));
    // A tap within one frame too.
    calls.clear();
    Tap(kOn);
    // The pointer is still over the button from the release before, so there is no enter event.
    EXPECT_EQ(calls, (Calls{"PointerDown", "Clicked", "PointerUp"}));
}

}  // namespace
