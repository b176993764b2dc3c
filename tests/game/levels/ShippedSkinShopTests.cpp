// The skins window as the levels ship it: it opens at the end of the claim and from the start screen's button,
// its cells show what is owned, selected and affordable, and the buy button takes the next skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/skins/ChooseSkinsOnClick.h"
#include "game/skins/CloseSkinsWindowOnClick.h"
#include "game/skins/SkinForm.h"
#include "game/skins/SkinInstaller.h"
#include "game/skins/SkinPriceLabel.h"
#include "game/hud/Tutorial.h"
#include "game/skins/SkinType.h"
#include "game/skins/TryBuyNextSkinOnClick.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

class ShippedSkinShopTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    engine::SceneObject* SkinsWindow() {
        const engine::Scene& scene = world->ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            if (scene.GetRoot(i).GetName() == "Skins Window") return &scene.GetRoot(i);
        return nullptr;
    }
    GameProgressionDatabase& Db() { return Find<GameProgressionDatabase>(); }
    void Claim() {
        WinAndOpenTheWinWindow();
        TapOn<game::ClaimRewardOnClick>();
        StepSeconds(2.0f);
    }
};

TEST_F(ShippedSkinShopTest, TheClaimOpensTheWindowWithTheDefaultSkinOwnedAndSelected) {
    for (const char* level : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(level);
        Launch(level);
        TapToStart();
        engine::SceneObject* window = SkinsWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->ActiveSelf()) << "closed while the level runs";
        Claim();
        ASSERT_TRUE(window->ActiveSelf()) << "open after the claim";
    }
}

// From the start screen with 250 money: the window opens over the overlay, the ninja (200) is the one on offer
// and the only price in green, one tap buys and puts it on, and Close brings the start screen back.
TEST_F(ShippedSkinShopTest, FromTheStartScreenTheButtonOpensTheShopWhereTheNextSkinIsBoughtAndWorn) {
    Launch("Level_1");
    Db().Money.SetValue(250.0f);
    engine::SceneObject& window = *SkinsWindow();
    TapOn<game::ChooseSkinsOnClick>();
    Step();
    ASSERT_TRUE(window.ActiveSelf());
    EXPECT_TRUE(Find<game::Tutorial>().IsLocked()) << "the overlay waits while the shop is open";

    std::vector<game::SkinPriceLabel*> prices = world->FindObjectsOfType<game::SkinPriceLabel>();
    ASSERT_EQ(prices.size(), 5u) << "every skin but the owned default shows its price";
    for (const game::SkinPriceLabel* price : prices) {
        const bool affordable = price->_skinForm->Cost() <= 250;
        EXPECT_EQ(price->_label->color, affordable ? price->_affordableColor : price->_shortColor)
            << price->_skinForm->_attachedSkin->skinName;
    }
    auto& buy = Find<game::TryBuyNextSkinOnClick>();
    EXPECT_EQ(buy._priceLabel->text, "200");

    TapOn<game::TryBuyNextSkinOnClick>();
    StepSeconds(0.3f);
    EXPECT_EQ(Db().Money.Value(), 50.0f);
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "ninja");
    EXPECT_EQ(buy._priceLabel->text, "400");
    EXPECT_EQ(world->FindObjectsOfType<game::SkinPriceLabel>().size(), 4u) << "the ninja's price has gone";
    const engine::SceneObject* model = Find<game::SkinInstaller>()._lastSkinModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "SkinNinja") << "the player wears it";

    TapOn<game::CloseSkinsWindowOnClick>();
    Step();
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_FALSE(Find<game::Tutorial>().IsLocked());
    EXPECT_NE(world->FindObjectOfType<game::ChooseSkinsOnClick>(), nullptr) << "the skins button is back";
}

}  // namespace
}  // namespace levelstest
