// The start overlay as it ships: the level number and a phrase over the level, and the first tap starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameStateMachine.h"
#include "game/hud/Tutorial.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/persistence/GameProgressionDatabase.h"

namespace {

class StartOverlayTemplateTest : public levelstest::LevelsTest {
protected:
    // A level that waits for the overlay: its state machine starts with no state.
    void WriteWaitingLevel() {
        WriteBoot();
        content.Write("scenes/Level_1.json", R"({"objects": [
            {"name": "Services", "components": [{"type": "GameStateMachine"}, {"type": "GameProgressionDatabase"},
                {"type": "SceneLoader"}]},
            {"name": "Level", "components": [{"type": "Level", "fields": {"_sceneNumber": 1}}]},
            )" + levelstest::CanvasJson(R"({"template": "StartOverlay"})") + "]}");
    }
    std::string TextOf(const std::string& name) {
        for (engine::TextLabel* label : world->FindObjectsOfType<engine::TextLabel>())
            if (label->GetName() == name) return label->text;
        return "(no " + name + ")";
    }
};

TEST_F(StartOverlayTemplateTest, ItShowsTheLevelAndAPhraseAndTheFirstTapStartsTheLevel) {
    WriteWaitingLevel();
    saves->SaveInt(game::GameProgressionDatabase::kPassedLevelsKey, 4);
    Launch("Level_1");
    StepSeconds(0.2f);

    EXPECT_EQ(TextOf("Level"), "Level 5");
    const std::vector<std::string> phrases{"Tap to start", "Tap to fight", "Tap when ready"};
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), TextOf("Phrase")), phrases.end()) << TextOf("Phrase");
    auto& machine = Find<game::GameStateMachine>();
    EXPECT_TRUE(machine.IsEmpty());

    engine::Ref<game::Tutorial> overlay = &Find<game::Tutorial>();
    Tap(270.0f, 700.0f);
    EXPECT_EQ(machine.PushedStatesNames(), std::vector<std::string>{"RunningState"});
    EXPECT_FALSE(overlay);
}

}  // namespace
