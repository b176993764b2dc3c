// Labels that write their own text at a rate: the level number, frames per second, and the rates themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/hud/FPSLabel.h"
#include "game/hud/LevelLabel.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/persistence/PersistenceTestSupport.h"

namespace {

using engine::SceneObject;

// Counts its redraws, at the rates the test gives it.
class CountingLabel : public game::LabelBase {
public:
    float updateRate = -1.0f;
    float startRate = 0.0f;
    int redraws = 0;

    float UpdateRate() const override { return updateRate; }
    float StartRate() const override { return startRate; }
    std::string GetText() override { return std::to_string(++redraws); }
};

class LabelBaseTest : public gametest::SceneStoreTest {
protected:
    template <typename L>
    L& MakeLabel(const std::string& preText = "") {
        SceneObject& object = Inactive("Label");
        text = &object.AddComponent<engine::TextLabel>();
        auto& label = object.AddComponent<L>();
        label._label = text;
        label._preText = preText;
        return label;
    }
    // Frames of 1/60 s until the label's text changes from `from`, at most `limit`.
    int FramesUntilChange(const std::string& from, int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (text->text != from) return frames;
        }
        return -1;
    }

    engine::CapturingSink log;
    engine::TextLabel* text = nullptr;
};

TEST_F(LabelBaseTest, TheLevelLabelShowsTheLevelAtStartAgainATenthLaterAndThenPracticallyNever) {
    auto& db = SceneObject::Create("Level").AddComponent<game::GameProgressionDatabase>();
    db.PassedLevels.SetValue(2);
    MakeLabel<game::LevelLabel>("LEVEL ").GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(text->text, "LEVEL 3");

    db.PassedLevels.SetValue(4);
    const int frames = FramesUntilChange("LEVEL 3", 60);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(text->text, "LEVEL 5");

    db.PassedLevels.SetValue(5);
    EXPECT_EQ(FramesUntilChange("LEVEL 5", 60 * 60), -1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(LabelBaseTest, TheFpsLabelShowsSixtyAtSixtyFramesASecondRedrawnFourTimesASecond) {
    auto& label = MakeLabel<game::FPSLabel>();
    label.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(text->text, "60");

    // Blanked after each frame, the text comes back only when the label redraws.
    int redraws = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        text->text.clear();
        Step();
        if (!text->text.empty()) {
            EXPECT_EQ(text->text, "60");
            ++redraws;
        }
    }
    EXPECT_GE(redraws, 15);
    EXPECT_LE(redraws, 17);
}

TEST_F(LabelBaseTest, TheUpdateRateSaysHowOftenALabelRedraws) {
    struct Case {
        float updateRate;
        float startRate;
        int redrawsInOneSecond;  // after the frame it started in
    };
    for (const Case c : {Case{-1.0f, 0.0f, 60}, Case{0.0f, 0.0f, 0}, Case{0.5f, 0.25f, 2}}) {
        SCOPED_TRACE(c.updateRate);
        auto& label = MakeLabel<CountingLabel>("#");
        label.updateRate = c.updateRate;
        label.startRate = c.startRate;
        label.GetSceneObject().SetActive(true);
        Step();
        const int atStart = label.redraws;
        EXPECT_EQ(text->text, "#" + std::to_string(atStart));
        // With a start rate of 0 the first repeat is due at once; a one-off redraw besides is harmless.
        EXPECT_GE(atStart, 1);
        Step(60);
        EXPECT_EQ(label.redraws - atStart, c.redrawsInOneSecond);
        world->DestroyImmediate(&label.GetSceneObject());
    }
}

}  // namespace
