// The levels' buttons as they ship answer a press: they shrink, and round or fade, and come back on release.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/hud/UIAnim.h"
#include "game/levels/GoNextLevelOnClick.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/ui/QButton.h"

namespace levelstest {
namespace {

class ShippedButtonFeedbackTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
};

// A button as large as the screen is a "tap anywhere" screen (the start overlay, the load failure), not a button.
TEST_F(ShippedButtonFeedbackTest, EveryButtonSmallerThanTheScreenAnswersAPress) {
    for (const char* level : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(level);
        Launch(level);
        for (game::QButton* button : world->FindObjectsOfType<game::QButton>(true)) {
            const engine::Rect rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
            if (rect.width() >= engine::Screen::Width() && rect.height() >= 0.5f * engine::Screen::Height()) continue;
            EXPECT_NE(button->GetComponent<game::UIAnim>(), nullptr) << button->GetName() << " has no feedback";
        }
    }
}

TEST_F(ShippedButtonFeedbackTest, TheNextButtonShrinksAndRoundsWhilePressedAndComesBackWhenReleased) {
    Launch("Level_1");
    TapToStart();
    WinAndOpenTheWinWindow();
    auto& next = Find<game::GoNextLevelOnClick>();
    engine::Transform& transform = next.GetTransform();
    const engine::Image& image = *next.GetComponent<engine::Image>();
    const float radius = image.cornerRadius;
    const engine::Vector2 centre = next.GetComponent<engine::RectTransform>()->ScreenRect().center();

    input->PointerDown(centre);
    StepSeconds(0.25f);
    EXPECT_NEAR(transform.LocalScale().x, 0.92f, 1e-3f);
    EXPECT_NEAR(image.cornerRadius, 30.0f, 1e-3f);

    input->PointerUp({1.0f, 1.0f});  // released off the button: no click, the level stays
    StepSeconds(0.25f);
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(image.cornerRadius, radius, 1e-3f);
    EXPECT_EQ(ActiveScene(), "Level_1");
}

}  // namespace
}  // namespace levelstest
