/*
 * Taps a button whose companion component activates a target object. Further taps leave the target
 * shown, so this is no toggle, and a missing target is reported when the button is clicked.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestSupport.h"
#include "game/ui/ShowObjectOnClick.h"

using namespace engine;

namespace {

class ShowObjectOnClickTest : public uitest::UiFixture {
protected:
    static constexpr Vector2 kOn{50, 50};
};

TEST_F(ShowObjectOnClickTest, AClickShowsTheTargetAndAnotherKeepsItShown) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& window = SceneObject::Create("Window", &canvas);
    window.SetActive(false);
    SceneObject& object = MakeImage("Open", canvas, {0, 0}, {100, 100});
    object.AddComponent<game::QButton>();
    object.AddComponent<game::ShowObjectOnClick>()._target = &window;

    Tap(kOn);
    EXPECT_TRUE(window.ActiveSelf());
    Tap(kOn);
    EXPECT_TRUE(window.ActiveSelf());
}

TEST_F(ShowObjectOnClickTest, WithoutATargetAClickFailsNamingTheButton) {
    SceneObject& object = MakeImage("Open", MakeCanvas("Canvas"), {0, 0}, {100, 100});
    object.AddComponent<game::QButton>();
    object.AddComponent<game::ShowObjectOnClick>();
    Tap(kOn);
    // The count is asserted, not just expected, because the next lines read the first entry, which
    // an empty log would not have.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("ShowObjectOnClick on \"Open\" has nothing to show."), std::string::npos)
        << log.Errors()[0];
    log.Clear();
}

}  // namespace
