// A text given a random phrase when it starts, and the two ways that fails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/FrameTestSupport.h"
#include "game/hud/RandomPhraseLabel.h"

namespace {

using engine::SceneObject;

// Checks that a label fills the texts on its object with a random phrase as it starts, and that it
// logs an error when it has no text or no phrase to use. MakeLabel builds the object inactive so
// that texts and phrases are in place before activation, then steps a frame to let the label
// start.
class RandomPhraseLabelTest : public gametest::WorldTest {
protected:
    game::RandomPhraseLabel& MakeLabel(std::vector<std::string> phrases, int texts) {
        SceneObject& object = Inactive("Hint");
        for (int i = 0; i < texts; ++i) object.AddComponent<engine::TextLabel>().text = "unset";
        auto& label = object.AddComponent<game::RandomPhraseLabel>();
        label._phrases = std::move(phrases);
        object.SetActive(true);
        Step();
        return label;
    }
    engine::CapturingSink log;
};

TEST_F(RandomPhraseLabelTest, EveryTextGetsAPhraseWithTheEndsComingHalfAsOften) {
    // A fixed seed makes the counts the same on each run.
    engine::Random::InitState(11);
    std::map<std::string, int> shown;
    for (int i = 0; i < 1000; ++i) {
        game::RandomPhraseLabel& label = MakeLabel({"Tap to start", "Go!", "Tap to fight"}, 2);
        for (engine::TextLabel* text : label.GetSceneObject().GetComponents<engine::TextLabel>()) ++shown[text->text];
        world->DestroyImmediate(&label.GetSceneObject());
    }
    // Exactly three different texts also proves that no text kept its "unset".
    EXPECT_EQ(shown.size(), 3u);
    // 1000 labels with two texts give 2000 results, split 1/4, 1/2, 1/4. Rounding an even draw
    // between 0 and 2 gives such shares: the ends get a stretch of 0.5 each and the middle gets 1.
    EXPECT_NEAR(shown["Tap to start"], 500, 80);
    EXPECT_NEAR(shown["Go!"], 1000, 80);
    EXPECT_NEAR(shown["Tap to fight"], 500, 80);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(RandomPhraseLabelTest, ItFailsWithoutATextAndWithoutPhrases) {
    struct Case {
        std::vector<std::string> phrases;
        int texts;
        const char* error;
    };
    for (const Case& c : {Case{{"Go!"}, 0, "text wanted to have default font (in RandomPhraseLabel on Hint)"},
                          Case{{}, 1, "You trying to get random element from null or empty array! "
                                      "(in RandomPhraseLabel on Hint)"}}) {
        SCOPED_TRACE(c.error);
        // Without this the second case would still see the error of the first.
        log.Clear();
        MakeLabel(c.phrases, c.texts);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    }
}

}  // namespace
