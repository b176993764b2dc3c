// The win of a level as it ships: the win window offers the level's reward, its claim pays it once with a "+"
// pop-up, the Next button then moves on, and confetti flies about the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/economy/LevelReward.h"
#include "game/levels/GoNextLevelOnClick.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/pools/FastConfettiMaker.h"
#include "game/pools/PoolHub.h"
#include "game/skins/CloseSkinsWindowOnClick.h"
#include "game/units/Unit.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

class ShippedLevelRewardTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    float Money() { return Find<GameProgressionDatabase>().Money.Value(); }
};

TEST_F(ShippedLevelRewardTest, TheClaimPaysTheRewardOnceAndNextThenLoadsTheNextLevel) {
    Launch("Level_1");
    Gameplay().levelsCountToSwitchLocation = 1;  // one level a location: Next goes on to the next scene
    TapToStart();
    const float before = Money();
    WinAndOpenTheWinWindow();
    const float reward = Find<game::LevelReward>().Reward();
    // The first level's base, 10 for the level just passed, and a random 3 to 10.
    EXPECT_GE(reward, 100.0f + 10.0f + 3.0f);
    EXPECT_LE(reward, 100.0f + 10.0f + 10.0f);

    auto& claim = Find<game::ClaimRewardOnClick>();
    const engine::Vector2 claimAt = claim.GetComponent<engine::RectTransform>()->ScreenRect().center();
    Tap(claimAt.x, claimAt.y);
    EXPECT_TRUE(claim.IsClaimed());
    EXPECT_EQ(claim._popupLabel->text, "+" + std::to_string(static_cast<int>(reward)));
    EXPECT_TRUE(claim._popup->ActiveSelf()) << "the pop-up shows";
    StepSeconds(0.4f);
    EXPECT_EQ(Money(), before + reward);

    Tap(claimAt.x, claimAt.y);  // a second tap, while the panel fades
    StepSeconds(Core().loadNextSceneDelayForClaimButton + 0.1f);
    EXPECT_EQ(Money(), before + reward) << "paid once";

    // The claim panel has closed and the skins window has opened over the win window; once it is closed, Next
    // moves on, and the scene's leaving pays nothing more.
    EXPECT_FALSE(claim.IsActiveAndEnabled());
    ASSERT_TRUE(claim._skinsForm->ActiveSelf());
    TapOn<game::CloseSkinsWindowOnClick>();
    TapOn<game::GoNextLevelOnClick>();
    Step(2);
    ASSERT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(Money(), before + reward);
    Quit();
    Launch("Level_2");
    EXPECT_EQ(Money(), before + reward) << "kept across launches";
}

TEST_F(ShippedLevelRewardTest, ConfettiFliesAboutThePlayerOnlyAtAWin) {
    Launch("Level_1");
    TapToStart();
    const auto& maker = Find<game::PlayerUnit>().GetSceneObject().GetComponentInChildren<game::FastConfettiMaker>(true);
    ASSERT_NE(maker, nullptr);
    const game::Pool* pool = Find<game::PoolHub>().PoolOf(*maker->vfx);
    ASSERT_NE(pool, nullptr) << "the level's hub holds the confetti pool";
    // The copies out of the pool, and whether each is about the maker, which stands over the player.
    auto flying = [&] {
        int n = 0;
        const engine::SceneObject& copies = pool->GetSceneObject();
        for (std::size_t i = 0; i < copies.ChildCount(); ++i) {
            const engine::SceneObject& copy = copies.GetChild(i);
            if (!copy.ActiveSelf()) continue;
            EXPECT_LE(engine::Vector3::Distance(copy.GetTransform().Position(), maker->GetTransform().Position()),
                      std::sqrt(3.0f) * maker->_spawnRange + 1e-3f);
            ++n;
        }
        return n;
    };
    StepSeconds(2.0f);
    EXPECT_EQ(flying(), 0) << "none while the level runs";
    WinAndOpenTheWinWindow();
    EXPECT_GE(flying(), 2) << "a burst every " << maker->_spawnDelay << " s";
}

}  // namespace
}  // namespace levelstest
