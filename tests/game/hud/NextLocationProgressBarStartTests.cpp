// The location bar in a launched level: it reads the passed levels and the next location when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/hud/NextLocationProgressBar.h"
#include "game/levels/LevelsTestSupport.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

// Saves a number of passed levels, starts the location bar in a launched level and checks what it
// logs and whether it shows the next location's icon. SetUp writes the content, launches Level_2
// and sets five levels per location. StartBar then has to save the passed count before it steps,
// since the bar reads its progress during that frame.
class NextLocationProgressBarStart : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot();
        WriteLevels();
        Launch("Level_2");
        Gameplay().levelsCountToSwitchLocation = 5;
    }
    game::NextLocationProgressBar& StartBar(int passed) {
        saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, passed);
        engine::SceneObject& object = engine::SceneObject::Create("Bar");
        auto& bar = object.AddComponent<game::NextLocationProgressBar>();
        // The icon is wired up but no points are, so the bar also has to start without a point row
        // and log no error.
        bar._nextLocationImage = &engine::SceneObject::Create("Icon", &object).AddComponent<engine::Image>();
        Step();
        return bar;
    }
    bool Logged(const std::string& line) const {
        const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Seven passed at five per location leaves 7 % 5 = 2 done in the current location, so the slot is
// 2 + 1 = 3, which is logged as the bare line "3".
TEST_F(NextLocationProgressBarStart, ItLogsThePassedLevelsAndTheSlotAndShowsTheNextLocation) {
    game::NextLocationProgressBar& bar = StartBar(7);
    EXPECT_TRUE(Logged("PassedLevel 7"));
    EXPECT_TRUE(Logged("3"));
    EXPECT_TRUE(bar._nextLocationImage->GetSceneObject().ActiveSelf());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// Fifteen passed at five per location is 15 / 5 = 3 full locations.
TEST_F(NextLocationProgressBarStart, OnceTheLocationsAreUsedUpTheNextLocationIconHides) {
    game::NextLocationProgressBar& bar = StartBar(15);
    EXPECT_FALSE(bar._nextLocationImage->GetSceneObject().ActiveSelf());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace levelstest
