// Money given by a designer action, as a test scene gives it: on the real stores, kept across a restart.
#include <gtest/gtest.h>

#include "game/levels/LevelsTestSupport.h"
#include "platform/Services.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

class MoneyActionTest : public LevelsTest {};

TEST_F(MoneyActionTest, AKeyInATestSceneGivesMoneyThatOutlivesARestart) {
    WriteBoot();
    WriteLevels(R"({"name": "Cheats", "components": [{"type": "DoActionOnKeyDown", "fields": {"keyCode": "M",
        "action": [{"object": "Services", "component": "GameProgressionDatabase", "method": "AddMoney",
                    "args": [250]}]}}]})");
    platform::Services::Settings().SetInt(GameProgressionDatabase::kMoneyKey, 40);
    Launch("Level_1");
    input->TapKey(engine::KeyCode::M);
    Step();
    EXPECT_EQ(Find<GameProgressionDatabase>().Money.Value(), 290.0f);
    input->TapKey(engine::KeyCode::M);
    Step();
    Quit();
    Launch("Level_1");
    EXPECT_EQ(Find<GameProgressionDatabase>().Money.Value(), 540.0f);
}

}  // namespace
}  // namespace levelstest
