// The finish windows' ways out of a level, clicked through the UI as a player would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/levels/FinishScreenSceneLoader.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsTestSupport.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

// Screen points: the claim button spans (0, 0) to (100, 100), the exit button (200, 0) to (300, 100); nothing is
// at kNowhere.
constexpr float kOnClaim[] = {50, 50};
constexpr float kOnExit[] = {250, 50};
constexpr float kNowhere[] = {400, 600};

// The claim button fades itself and writes its pop-up into its own label; the level's reward sits on it too.
std::string ClaimButton() {
    return ButtonJson("Claim", 0, 0, R"({"type": "TextLabel"}, {"type": "LevelReward", "fields": {"_reward": 100}},
        {"type": "ClaimRewardOnClick", "fields": {"_body": {"object": "Canvas/Claim"}, "_popupLabel": {"object": "Canvas/Claim"}}})");
}
std::string ExitButton(const std::string& listener) { return ButtonJson("Exit", 200, 0, listener); }

// Each Enter rewrites the level scenes and launches a new world, so a test can call it once per
// case. References into the previous world must not be kept across it, and the passed count
// carries over in the store until the next Enter overwrites it.
class FinishScreenTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot();
    }
    // Level_1 with these buttons, entered with `passed` levels behind the player and 5 levels per location.
    void Enter(const std::string& buttons, int passed = 5) {
        WriteLevels(CanvasJson(buttons));
        // The count is stored before the launch so that the level starts with it in place.
        saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, passed);
        Launch("Level_1");
        // Set after the launch, since every launch loads the settings assets afresh and would drop
        // an earlier change.
        Gameplay().levelsCountToSwitchLocation = 5;
    }
    // This overload hides the base class's two-float one, hence the qualified call.
    void Tap(const float (&point)[2]) { LevelsTest::Tap(point[0], point[1]); }
};

TEST_F(FinishScreenTest, WithoutAClaimTheFirstClickLeaves) {
    struct Case {
        const char* listener;
        const char* scene;
    };
    // Five passed levels: the next location is scene 2.
    for (const Case c : {
             Case{R"({"type": "GoNextLevelOnClick", "fields": {"_isButton": true}})", "Level_2"},
             Case{R"({"type": "ReloadCurrentLevelOnClick", "fields": {"_isButton": true}})", "Level_1"},
             Case{R"({"type": "GoNextLevelSimple"})", "Level_2"},
             Case{R"({"type": "LoadLevelOnClick", "fields": {"levelNumber": 3}})", "Level_3"},
         }) {
        Enter(ExitButton(c.listener));
        // The Ref turns false once the old Level is destroyed. The reload case needs this, because
        // it ends in Level_1 again and the scene name alone could not show that anything happened.
        const engine::Ref<game::Level> before(&Find<game::Level>());
        Tap(kOnExit);
        EXPECT_FALSE(before) << c.listener;
        EXPECT_EQ(ActiveScene(), c.scene) << c.listener;
    }
}

TEST_F(FinishScreenTest, AnUnclaimedRewardDoesNotHoldTheFirstReleaseOfAWholeScreenLoader) {
    // Without _isButton the loader listens to the whole screen, so a tap that hits no button still
    // counts as its click.
    Enter(ClaimButton() + ",\n" + ExitButton(R"({"type": "GoNextLevelOnClick"})"));
    Tap(kNowhere);
    EXPECT_EQ(ActiveScene(), "Level_2");
}

TEST_F(FinishScreenTest, AClaimedRewardLetsTheNextClickGoAndTheOneAfterLeaves) {
    Enter(ClaimButton() + ",\n" + ExitButton(R"({"type": "GoNextLevelOnClick", "fields": {"_isButton": true}})"));
    Tap(kOnClaim);
    EXPECT_TRUE(Find<game::ClaimRewardOnClick>().IsClaimed());
    // The claiming tap was outside the exit button, so this is the first click its loader hears
    // after the claim, and it is the one let go.
    Tap(kOnExit);
    EXPECT_EQ(ActiveScene(), "Level_1");
    // Was() still being false shows that the ignored click did not use the loader up.
    EXPECT_FALSE(Find<game::FinishScreenSceneLoader>().Was());
    Tap(kOnExit);
    EXPECT_EQ(ActiveScene(), "Level_2");
}

TEST_F(FinishScreenTest, OnAWholeScreenTheReleaseThatClaimedIsLetGoAndTheNextReleaseAnywhereLeaves) {
    Enter(ClaimButton() + ",\n" + ExitButton(R"({"type": "GoNextLevelOnClick"})"));
    // One release does two things here: it claims the reward and also reaches the whole-screen
    // loader. That same release is the one let go, so a single further tap is enough to leave.
    Tap(kOnClaim);
    EXPECT_TRUE(Find<game::ClaimRewardOnClick>().IsClaimed());
    EXPECT_EQ(ActiveScene(), "Level_1");
    Tap(kNowhere);
    EXPECT_EQ(ActiveScene(), "Level_2");
}

TEST_F(FinishScreenTest, AFingerLiftedAnywhereIsAReleaseOfTheWholeScreen) {
    Enter(ExitButton(R"({"type": "ReloadCurrentLevelOnClick"})"));
    const engine::Ref<game::Level> before(&Find<game::Level>());
    input->TouchBegan(3, {kNowhere[0], kNowhere[1]});
    Step();
    // Press and lift fall in separate frames, unlike in Tap, to show that the press alone leaves
    // the level standing.
    EXPECT_TRUE(before);
    input->TouchEnded(3, {kNowhere[0], kNowhere[1]});
    Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), "Level_1");
}

TEST_F(FinishScreenTest, AfterAWinTheNextLevelIsTheFollowingLocationAndAfterALossTheSameOne) {
    struct Case {
        bool won;
        const char* scene;
    };
    // With four passed and five per location, this is the fifth level. A win moves on to the
    // sixth, which opens location 2; a loss repeats the fifth, still in location 1.
    for (const Case c : {Case{true, "Level_2"}, Case{false, "Level_1"}}) {
        // The last level of the first location.
        Enter(ExitButton(R"({"type": "GoNextLevelOnClick", "fields": {"_isButton": true}})"), 4);
        // Fetched anew in each round, since Enter replaced the world and its state machine.
        game::GameStateMachine& machine = Find<game::GameStateMachine>();
        if (c.won)
            machine.Push<game::WinState>();
        else
            machine.Push<game::LoseState>();
        Tap(kOnExit);
        EXPECT_EQ(ActiveScene(), c.scene) << (c.won ? "won" : "lost");
    }
}

}  // namespace
}  // namespace levelstest
