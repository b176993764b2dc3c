// The price button, usable only while the money covers its price.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/PurchaseButton.h"

namespace gametest {
namespace {

class PurchaseButtonTest : public EconomyTest {
protected:
    // Leaves the button inactive, so that a test can set cost and money before the first enabling.
    // The price label sits on a child object, while the title is an object of its own that the
    // button reaches only through its list of associated labels.
    void SetUp() override {
        EconomyTest::SetUp();
        engine::SceneObject& object = Inactive("Buy");
        image = &object.AddComponent<engine::Image>();
        button = &object.AddComponent<game::PurchaseButton>();
        engine::SceneObject& price = engine::SceneObject::Create("Price", &object);
        button->priceLabel = &price.AddComponent<engine::TextLabel>();
        title = &engine::SceneObject::Create("Skin Title").AddComponent<engine::TextLabel>();
        button->otherActivityAssociatedLabels.emplace_back(title);
    }
    engine::Image* image = nullptr;
    game::PurchaseButton* button = nullptr;
    engine::TextLabel* title = nullptr;
};

// Walks the money over the price and back, 99, 100, 99 against a cost of 100. Money equal to the
// price is enough, and every change must arrive through the money's notification, since the button
// is enabled only once.
TEST_F(PurchaseButtonTest, MoneyReachingThePriceMakesItUsableAndDroppingBelowDimsItAndItsLabels) {
    db->Money.SetValue(99);
    button->SetCost(100);
    button->GetSceneObject().SetActive(true);
    EXPECT_FALSE(button->IsInteractive());
    EXPECT_FLOAT_EQ(title->GetAlpha(), 0.7f);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.7f);

    db->Money.SetValue(100);
    EXPECT_TRUE(button->IsInteractive());
    EXPECT_EQ(title->GetAlpha(), 1.0f);
    EXPECT_EQ(image->GetAlpha(), 1.0f);

    db->Money.SetValue(99);
    EXPECT_FALSE(button->IsInteractive());
    EXPECT_FLOAT_EQ(title->GetAlpha(), 0.7f);
}

// The button keeps its last state while inactive: with the money down to 10 against a cost of 100
// it still reports itself usable. Only enabling it again compares the two afresh.
TEST_F(PurchaseButtonTest, WhileDisabledItStopsFollowingTheMoneyAndCatchesUpWhenEnabled) {
    button->SetCost(100);
    db->Money.SetValue(100);
    button->GetSceneObject().SetActive(true);
    EXPECT_TRUE(button->IsInteractive());
    button->GetSceneObject().SetActive(false);
    db->Money.SetValue(10);
    EXPECT_TRUE(button->IsInteractive());
    button->GetSceneObject().SetActive(true);
    EXPECT_FALSE(button->IsInteractive());
}

// The button is never activated here, so SetCost itself has to write the label.
TEST_F(PurchaseButtonTest, ThePriceLabelShowsTheCostRoundedHalfToEvenWithADollar) {
    struct Case {
        float cost;
        const char* text;
    };
    // Only the text is rounded: after SetCost(2.5) the label reads "2$" while Cost() still returns
    // 2.5.
    for (const Case c : {Case{100, "100$"}, Case{2.5f, "2$"}, Case{3.5f, "4$"}, Case{0, "0$"}}) {
        button->SetCost(c.cost);
        EXPECT_EQ(button->priceLabel->text, c.text);
        EXPECT_EQ(button->Cost(), c.cost);
    }
}

}  // namespace
}  // namespace gametest
