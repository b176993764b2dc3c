/*
 * Taps a button and counts the calls that reach a listener on the same object. The listener finds
 * its button by itself, so the button is added first. Being disabled silences it and being enabled
 * again brings the clicks back.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestSupport.h"
#include "game/ui/ButtonListener.h"

using namespace engine;

namespace {

class CountClicks : public game::ButtonListener {
public:
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

class ButtonListenerTest : public uitest::UiFixture {
protected:
    static constexpr Vector2 kOn{50, 50};
};

TEST_F(ButtonListenerTest, ItHearsItsButtonsClicksWhileEnabled) {
    SceneObject& object = MakeImage("Claim", MakeCanvas("Canvas"), {0, 0}, {100, 100});
    auto& button = object.AddComponent<game::QButton>();
    auto& listener = object.AddComponent<CountClicks>();
    EXPECT_EQ(listener.Button(), &button);

    Tap(kOn);
    EXPECT_EQ(listener.clicks, 1);
    listener.SetEnabled(false);
    Tap(kOn);
    EXPECT_EQ(listener.clicks, 1);
    listener.SetEnabled(true);
    Tap(kOn);
    EXPECT_EQ(listener.clicks, 2);
    // The button's own rules apply: not interactive, no click.
    button.SetIsInteractive(false);
    Tap(kOn);
    EXPECT_EQ(listener.clicks, 2);
}

TEST_F(ButtonListenerTest, WithoutAButtonOnItsObjectItFailsNamingTheObject) {
    SceneObject::Create("Orphan").AddComponent<CountClicks>();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "CountClicks on \"Orphan\" needs a QButton on the same object. (in CountClicks on Orphan)"});
    // The expected error is taken out of the log once checked, so that it does not linger there as
    // if it were unexpected.
    log.Clear();
}

}  // namespace
