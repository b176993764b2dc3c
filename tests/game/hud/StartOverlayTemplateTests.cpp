// The start overlay as it ships: the level number, the location bar and a phrase over the level, and the first
// tap starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameStateMachine.h"
#include "game/hud/LocationIndicatorPoint.h"
#include "game/hud/NextLocationProgressBar.h"
#include "game/hud/Tutorial.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/persistence/GameProgressionDatabase.h"

namespace {

// Launches a level that holds the start overlay template and checks what a player would see and
// what the first tap does. A test writes the content, saves the number of passed levels and only
// then launches, so that the overlay starts with that progress. Expected numbers follow from the
// shipped settings, which the location bar test checks first.
class StartOverlayTemplateTest : public levelstest::LevelsTest {
protected:
    // A level that waits for the overlay: its state machine starts with no state.
    void WriteWaitingLevel() {
        WriteBoot();
        // The raw string is split so that the canvas with the overlay can be inserted into the
        // object list, which is closed after it.
        content.Write("scenes/Level_1.json", R"({"objects": [
            {"name": "Services", "components": [{"type": "GameStateMachine"}, {"type": "GameProgressionDatabase"},
                {"type": "SceneLoader"}]},
            {"name": "Level", "components": [{"type": "Level", "fields": {"_sceneNumber": 1}}]},
            )" + levelstest::CanvasJson(R"({"template": "StartOverlay"})") + "]}");
    }
    std::string TextOf(const std::string& name) {
        // The level object is also named "Level", but the search covers text labels only, so it
        // cannot be mistaken for the label of that name.
        for (engine::TextLabel* label : world->FindObjectsOfType<engine::TextLabel>())
            if (label->GetName() == name) return label->text;
        // The name in the result makes a failed comparison say which label was missing.
        return "(no " + name + ")";
    }
};

TEST_F(StartOverlayTemplateTest, ItShowsTheLevelAndAPhraseAndTheFirstTapStartsTheLevel) {
    WriteWaitingLevel();
    saves->SaveInt(game::GameProgressionDatabase::kPassedLevelsKey, 4);
    Launch("Level_1");
    StepSeconds(0.2f);

    // The label shows the level to be played, one above the four passed.
    EXPECT_EQ(TextOf("Level"), "Level 5");
    const std::vector<std::string> phrases{"Tap to start", "Tap to fight", "Tap when ready"};
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), TextOf("Phrase")), phrases.end()) << TextOf("Phrase");
    auto& machine = Find<game::GameStateMachine>();
    EXPECT_TRUE(machine.IsEmpty());

    // Held through a Ref, which reads as empty once its object is destroyed; a plain reference
    // could not be tested after the tap.
    engine::Ref<game::Tutorial> overlay = &Find<game::Tutorial>();
    Tap(270.0f, 700.0f);
    EXPECT_EQ(machine.PushedStatesNames(), std::vector<std::string>{"RunningState"});
    EXPECT_FALSE(overlay);
}

// Four levels a location: after six passed levels the seventh is the third of the second location.
TEST_F(StartOverlayTemplateTest, TheLocationBarFillsThePassedLevelsOfTheLocationAndEnlargesTheNextOne) {
    WriteWaitingLevel();
    saves->SaveInt(game::GameProgressionDatabase::kPassedLevelsKey, 6);
    Launch("Level_1");
    // The figures below hold for four levels per location. These are hard assertions because the
    // points are indexed up to 3 afterwards.
    ASSERT_EQ(Gameplay().levelsCountToSwitchLocation, 4);
    auto& bar = Find<game::NextLocationProgressBar>();
    ASSERT_EQ(bar._points.size(), 4u);

    const engine::Color filled = Gameplay().filledLocationIndicatorColor;
    const auto colorOf = [&](size_t k) { return bar._points[k]->GetComponent<engine::Image>()->color; };
    const auto numberOf = [&](size_t k) {
        return bar._points[k]->GetSceneObject().GetComponentInChildren<engine::TextLabel>()->text;
    };
    // 6 % 4 = 2 levels of this location are passed, so indices 0 and 1 are filled and index 2 is
    // the current one, numbered 6 + 1 = 7.
    EXPECT_EQ(colorOf(0), filled);
    EXPECT_EQ(colorOf(1), filled);
    EXPECT_NE(colorOf(2), filled);
    EXPECT_NE(colorOf(3), filled);
    EXPECT_EQ(numberOf(2), "7");
    // A point after the current one carries no number.
    EXPECT_EQ(numberOf(3), "");
    EXPECT_FLOAT_EQ(bar._points[2]->GetTransform().LocalScale().x, Gameplay().currentLevelIndicatorScale);
    EXPECT_FLOAT_EQ(bar._points[3]->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(bar._nextLocationImage->GetSceneObject().ActiveSelf()) << "a third location follows";
}

// Twelve passed at four per location completes three locations, and no further one follows. The
// slot wraps to 12 % 4 + 1 = 1, so the first point is current and shows 13.
TEST_F(StartOverlayTemplateTest, InTheLastLocationTheBarHasNoNextLocationToShow) {
    WriteWaitingLevel();
    saves->SaveInt(game::GameProgressionDatabase::kPassedLevelsKey, 12);
    Launch("Level_1");
    auto& bar = Find<game::NextLocationProgressBar>();
    EXPECT_FALSE(bar._nextLocationImage->GetSceneObject().ActiveSelf());
    EXPECT_EQ(bar._points[0]->GetSceneObject().GetComponentInChildren<engine::TextLabel>()->text, "13");
}

}  // namespace
