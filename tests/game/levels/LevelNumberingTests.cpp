// Which level follows the current one: the three locations by passed levels, then the loop range.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsTestSupport.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

// The scene is Level_2 so that repeating it gives 2, which the loop range of 1 to 1 cannot. Passed
// only writes the store; the level takes the count from there when asked, so one launch serves
// many counts.
class LevelNumbering : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot();
        WriteLevels();
        Launch("Level_2");
    }
    void Passed(int count) { saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, count); }
    game::Level& level() { return Find<game::Level>(); }
};

TEST_F(LevelNumbering, EachLocationIsPlayedForItsLevelsCountThenTheLoopTakesOver) {
    Gameplay().levelsCountToSwitchLocation = 5;
    // Equal ends leave the draw a single outcome, 3, so looped cases can be checked exactly.
    Core().loopRangeLevel = {3.0f, 3.0f};
    struct Case {
        int passed, location, next;
    };
    // The cases sit on the borders of passed / 5 + 1: 4 gives location 1, 5 gives 2, 14 gives 3.
    // At 15 the three locations are used up and the index is -1.
    for (const Case c : {Case{0, 1, 1}, Case{4, 1, 1}, Case{5, 2, 2}, Case{9, 2, 2}, Case{10, 3, 3}, Case{14, 3, 3},
                         Case{15, -1, 3}, Case{100, -1, 3}}) {
        Passed(c.passed);
        EXPECT_EQ(level().GetNextLevelIndex(), c.location) << "passed " << c.passed;
        EXPECT_EQ(level().GetNextSceneNumber(), c.next) << "passed " << c.passed;
    }
}

TEST_F(LevelNumbering, WithoutLevelsPerLocationEveryNextLevelComesFromTheLoopOrRepeatsTheScene) {
    Gameplay().levelsCountToSwitchLocation = 0;
    Core().loopRangeLevel = {1.0f, 1.0f};
    for (const int passed : {0, 7}) {
        Passed(passed);
        EXPECT_EQ(level().GetNextLevelIndex(), -1) << "passed " << passed;
        Core().scenesLooped = true;
        EXPECT_EQ(level().GetNextSceneNumber(), 1) << "passed " << passed;
        Core().scenesLooped = false;
        EXPECT_EQ(level().GetNextSceneNumber(), 2) << "passed " << passed;
    }
}

TEST_F(LevelNumbering, TheLoopRoundsADrawBetweenTheTruncatedEndsOfItsRange) {
    // One level per location, so three passed levels already reach the loop.
    Gameplay().levelsCountToSwitchLocation = 1;
    Passed(3);
    // Truncated to 1..3: never 4; rounded, not cut, so both ends come up.
    Core().loopRangeLevel = {1.9f, 3.9f};
    // A fixed seed makes the 200 draws the same on every run.
    engine::Random::InitState(20260101u);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(level().GetNextSceneNumber());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

}  // namespace
}  // namespace levelstest
