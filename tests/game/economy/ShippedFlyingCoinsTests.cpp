// The coins as every level ships them: from a point of the screen to the HUD's money icon, paying for themselves,
// with the money counter catching up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/FlyingUIIcon.h"
#include "game/economy/FlyingUIPoolMember.h"
#include "game/economy/FlyingUISpawner.h"
#include "game/economy/MoneyLabel.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/frame/CoreSettings.h"
#include "game/levels/LevelsTestSupport.h"

namespace levelstest {
namespace {

class ShippedFlyingCoinsTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
};

TEST_F(ShippedFlyingCoinsTest, CoinsFlyToTheMoneyIconAndTheCounterRisesByThemInEveryLevel) {
    for (const char* scene : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(scene);
        Launch(scene);
        game::FlyingUISpawner* spawner = game::CommonGameplayFacade::FlyingSpawner();
        ASSERT_NE(spawner, nullptr);
        game::TrackableValue<float>& money = Find<game::GameProgressionDatabase>().Money;
        const float before = money.Value();
        // The level's effect hub fills the coin pool as the level loads, so the first kill's coins are ready.
        EXPECT_EQ(world->FindObjectsOfType<game::FlyingUIPoolMember>(true).size(), 15u);
        const engine::Vector2 icon = engine::ScreenPointOf(Find<game::FlyingUIIcon>().GetSceneObject());
        EXPECT_GT(icon.y, 800.0f) << "at the top of the screen";

        spawner->Spawn({270.0f, 300.0f, 0.0f}, 4, true);
        std::vector<game::FlyingUIPoolMember*> coins = world->FindObjectsOfType<game::FlyingUIPoolMember>();
        ASSERT_EQ(coins.size(), 4u);
        const game::FlyingUISettings& flight = game::CoreSettings::Require().flyingUISettings;
        StepSeconds(flight.animationsDuration);
        for (const game::FlyingUIPoolMember* coin : coins) {
            const engine::Vector2 landed = engine::ScreenPointOf(coin->GetSceneObject());
            EXPECT_NEAR(landed.x, icon.x, 0.5f);
            EXPECT_NEAR(landed.y, icon.y, 0.5f);
        }
        StepSeconds(flight.updateMoneyDbDelay - flight.animationsDuration + 1.0f);
        EXPECT_EQ(money.Value(), before + 4.0f);
        EXPECT_EQ(Find<game::MoneyLabel>()._label->text, std::to_string(static_cast<int>(before) + 4));
    }
}

}  // namespace
}  // namespace levelstest
