// The boot scene continues in the level scene last played, as the real save store remembers it across launches.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/levels/LevelsTestSupport.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

// Both tests of continuing launch "Boot", whose loader object picks the scene, while every level
// scene carries a 100 by 100 button at the origin for going back.
class BootTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot(R"({"name": "Continue", "components": [{"type": "LastLevelSceneLoader"}]})");
        WriteLevels(CanvasJson(ButtonJson("Recent", 0, 0, R"({"type": "GoRecentLevelOnClick"})")));
    }
};

TEST_F(BootTest, TheBootSceneMovesOnAtOnceToTheStoredLastLevel) {
    struct Case {
        std::optional<int> stored;
        const char* scene;
        const char* error;
    };
    // The unset case has to come first: all cases share one save store, and nothing removes the
    // number once it is written.
    for (const Case c :
         {Case{std::nullopt, "Level_1", nullptr}, Case{3, "Level_3", nullptr},
          // Left by a build with more levels.
          Case{7, "Level_1", "You tried to load level more than count of levels in game! I will load 1 level"}}) {
        if (c.stored) saves->SaveInt(GameProgressionDatabase::kLastSceneNumberKey, *c.stored);
        Launch("Boot");
        EXPECT_EQ(ActiveScene(), c.scene) << c.stored.value_or(0);
        EXPECT_EQ(log.Errors(), c.error ? Errors{c.error} : Errors{}) << c.stored.value_or(0);
        // The sink gathers errors across launches, and teardown expects it empty.
        log.Clear();
    }
}

TEST_F(BootTest, ALevelSceneRemembersItselfSoTheNextLaunchContinuesThere) {
    Launch("Level_2");
    // Closing and reopening the stores makes the number come from the save folder, not from
    // memory.
    Quit();
    Launch("Boot");
    EXPECT_EQ(ActiveScene(), "Level_2");
}

TEST_F(BootTest, TheRecentLevelButtonGoesBackToTheStoredLevel) {
    Launch("Level_1");
    // Stored after the launch, because entering Level_1 records itself as the last level.
    saves->SaveInt(GameProgressionDatabase::kLastSceneNumberKey, 3);
    Tap(50, 50);
    EXPECT_EQ(ActiveScene(), "Level_3");
}

}  // namespace
}  // namespace levelstest
