// The reward and multiplier labels of the finish screen: what they find in the scene and how they write it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/LevelMultiplierLabel.h"
#include "game/economy/LevelReward.h"
#include "game/economy/LevelRewardLabel.h"
#include "game/persistence/QMath.h"

namespace gametest {
namespace {

class RewardLabelTest : public EconomyTest {
protected:
    // The passed levels and the random seed are fixed before the reward exists, so that whatever
    // it draws from them is the same on every run. The base of 100 is what the range in the first
    // test is measured against.
    void SetUp() override {
        EconomyTest::SetUp();
        saves.SaveInt(game::GameProgressionDatabase::kPassedLevelsKey, 2);
        game::QMath::FixSeed(7);
        reward = &engine::SceneObject::Create("Reward").AddComponent<game::LevelReward>();
        reward->_reward = 100.0f;
    }
    // Returns the label still inactive, unlike a finished scene object, so that a test can set the
    // prefix before activating it. `text` then refers to this label's text and no longer to an
    // earlier one's.
    template <typename Label>
    Label& MakeLabel(float countUp = -1.0f) {
        engine::SceneObject& object = Inactive("Label");
        text = &object.AddComponent<engine::TextLabel>();
        auto& label = object.AddComponent<Label>();
        label._label = text;
        label._numericAnimationDuration = countUp;
        return label;
    }
    // Whole frames at 60 a second, rounded to the nearest: 0.3 gives 18.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    game::LevelReward* reward = nullptr;
    engine::TextLabel* text = nullptr;
};

TEST_F(RewardLabelTest, TheRewardLabelShowsTheRewardFixedWhenEnabledAfterItsPrefix) {
    auto& label = MakeLabel<game::LevelRewardLabel>();
    label._preText = "+";
    label.GetSceneObject().SetActive(true);
    // Read after the label was enabled, so this is the amount already settled for the label and
    // not a new draw.
    const float value = reward->Reward();
    EXPECT_GE(value, 123.0f);
    EXPECT_LE(value, 130.0f);
    EXPECT_EQ(text->text, "+" + std::to_string(static_cast<int>(value)));

    // Doubling the multiplier and enabling the label again would change the text if the reward
    // were worked out anew; the old number must come back instead.
    reward->multiplier.SetValue(2.0f);
    label.GetSceneObject().SetActive(false);
    label.GetSceneObject().SetActive(true);
    EXPECT_EQ(text->text, "+" + std::to_string(static_cast<int>(value))) << "the reward is fixed once read";
}

TEST_F(RewardLabelTest, TheRewardLabelKeepsItsPrefixWhileCountingUp) {
    auto& label = MakeLabel<game::LevelRewardLabel>(0.5f);
    label._preText = "Reward ";
    label.GetSceneObject().SetActive(true);
    Seconds(0.25f);
    const std::string halfway = text->text;
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the prefix. It is an ASSERT because the substr below relies on it: "Reward " is 7 characters
    // long, and the number starts right after them.
    ASSERT_EQ(halfway.rfind("Reward ", 0), 0u) << halfway;
    EXPECT_LT(std::stoi(halfway.substr(7)), static_cast<int>(reward->Reward()));
    // Now 0.55 s in all, past the 0.5 s duration, so the full amount must stand behind the prefix.
    Seconds(0.3f);
    EXPECT_EQ(text->text, "Reward " + std::to_string(static_cast<int>(reward->Reward())));
}

TEST_F(RewardLabelTest, TheMultiplierLabelWritesTheMultiplierAsItIs) {
    MakeLabel<game::LevelMultiplierLabel>().GetSceneObject().SetActive(true);
    EXPECT_EQ(text->text, "x1");
    // The label stays enabled, so it has to follow the change by itself. 1 is written without
    // decimals and 1.5 keeps its one.
    reward->multiplier.SetValue(1.5f);
    EXPECT_EQ(text->text, "x1.5");
}

TEST_F(RewardLabelTest, EitherLabelFailsWhenEnabledInASceneWithoutAReward) {
    engine::World::Current().Destroy(&reward->GetSceneObject());
    // Destroy takes effect with the step, so the reward is really gone before a label looks for
    // it.
    Step();
    engine::CapturingSink log;
    MakeLabel<game::LevelRewardLabel>().GetSceneObject().SetActive(true);
    MakeLabel<game::LevelMultiplierLabel>().GetSceneObject().SetActive(true);
    // One error for each label, in the order they were enabled; the exact match also rules out
    // further errors.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "LevelRewardLabel on \"Label\" found no value to show. (in LevelRewardLabel on Label)",
                  "LevelMultiplierLabel on \"Label\" found no value to show. (in LevelMultiplierLabel on Label)"}));
}

}  // namespace
}  // namespace gametest
