// The level's reward: its formula, its random part and when it is fixed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/LevelReward.h"
#include "game/persistence/QMath.h"

namespace gametest {
namespace {

// Reads the level's reward under chosen bases, multipliers, passed-level counts and random seeds.
// The amount is worked out at the first read, so base, multiplier and seed must be set before it,
// and a fresh LevelReward is needed for another draw.
class LevelRewardTest : public EconomyTest {
protected:
    game::LevelReward& Reward(float base) {
        auto& reward = engine::SceneObject::Create("Reward").AddComponent<game::LevelReward>();
        reward._reward = base;
        return reward;
    }
    void PassLevels(int count) { saves.SaveInt(game::GameProgressionDatabase::kPassedLevelsKey, count); }
};

TEST_F(LevelRewardTest, BaseTimesMultiplierPlusTenPerPassedLevelPlusEachWholeNumberFromThreeToTen) {
    struct Case {
        float base;
        float multiplier;
        int passed;
        float lowest;
    };
    // The lowest value uses a random part of 3: 100 x 1 + 20 + 3 = 123, and 30 x 0.5 + 10 + 3 =
    // 28.
    for (const Case c : {Case{100, 1, 2, 123}, Case{100, 2, 0, 203}, Case{0, 1, 5, 53}, Case{30, 0.5f, 1, 28}}) {
        PassLevels(c.passed);
        std::set<float> seen;
        // The fixed seeds make the run repeatable, and 300 of them are enough to draw all eight
        // values.
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            game::QMath::FixSeed(seed);
            game::LevelReward& reward = Reward(c.base);
            reward.multiplier.SetValue(c.multiplier);
            const float value = reward.Reward();
            ASSERT_EQ(value, std::round(value)) << c.base;
            seen.insert(value);
        }
        // Eight different whole numbers from the lowest to the lowest plus 7 leave no gap.
        EXPECT_EQ(seen.size(), 8u) << c.base;
        EXPECT_EQ(*seen.begin(), c.lowest) << c.base;
        EXPECT_EQ(*seen.rbegin(), c.lowest + 7) << c.base;
    }
}

TEST_F(LevelRewardTest, TheFirstReadFixesItForTheScene) {
    PassLevels(2);
    game::LevelReward& reward = Reward(100);
    const float first = reward.Reward();
    // Computed afresh, the reward would now be at least 300 + 90 + 3 = 393.
    reward.multiplier.SetValue(3);
    db->PassedLevels.SetValue(9);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        game::QMath::FixSeed(seed);
        EXPECT_EQ(reward.Reward(), first);
    }
}

TEST_F(LevelRewardTest, ARewardOfNothingOrLessIsComputedAgainAtTheNextRead) {
    game::LevelReward& reward = Reward(-50);
    // -50 plus 3 to 10 gives at most -40. That is not above zero, so it is not kept, and the next
    // read sees the new base.
    EXPECT_LE(reward.Reward(), -40);
    reward._reward = 100;
    const float second = reward.Reward();
    EXPECT_GE(second, 103);
    EXPECT_LE(second, 110);
}

}  // namespace
}  // namespace gametest
