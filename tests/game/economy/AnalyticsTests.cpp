// The analytics component in the boot scene (the social SDK, the completed-levels counter) and in the level
// scenes (one start and at most one finish report per level), over the real stores.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "game/economy/Analytics.h"
#include "game/economy/PlayTimeCounter.h"
#include "game/flow/GameStateMachine.h"
#include "game/levels/LevelsTestSupport.h"
#include "platform/RecordingAnalytics.h"
#include "platform/Services.h"

namespace platform {
// Readable failures: the events as their fields.
void PrintTo(const LevelStart& e, std::ostream* os) {
    *os << "{" << e.levelId << ", " << e.measureFrameRate << ", " << e.skin << ", " << e.gameType << "}";
}
void PrintTo(const LevelFinish& e, std::ostream* os) {
    *os << "{" << e.levelId << ", " << ToString(e.result) << ", " << e.playTimeSeconds << ", \"" << e.reason
        << "\", \"" << e.enemy << "\", " << e.gameType << "}";
}
}  // namespace platform

namespace levelstest {
namespace {

using game::GameProgressionDatabase;
using platform::LevelFinish;
using platform::LevelResult;
using platform::LevelStart;

// A social SDK whose initialisation succeeds or not, as a test sets it, and that shows or hides the game on cue.
class ScriptedSocialSdk final : public platform::SocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged) override {
        ++initializeCalls;
        onVisibility = std::move(onVisibilityChanged);
        initialized = initSucceeds;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override { ++activations; }

    bool initialized = false;
    bool initSucceeds = true;
    int initializeCalls = 0;
    int activations = 0;
    std::function<void(bool)> onVisibility;
};

constexpr float kExactFrame = 0.25f;  // exact in binary: play times add up without rounding noise

class AnalyticsTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        platform::Services::InstallAnalytics(&analytics);
        platform::Services::InstallSocial(&social);
        WriteBoot(R"({"name": "Analytics", "components": [{"type": "Analytics"}, {"type": "PlayTimeCounter"}]})");
        WriteLevels(R"({"name": "Analytics", "components": [{"type": "Analytics"}, {"type": "PlayTimeCounter"}]})");
    }
    void TearDown() override {
        LevelsTest::TearDown();
        platform::Services::InstallAnalytics(nullptr);
        platform::Services::InstallSocial(nullptr);
    }

    // A launch whose first frame, and so the analytics' start, ends at game time 0.25.
    void LaunchExact(const std::string& scene) { Launch(scene, kExactFrame); }
    void ExactSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kExactFrame + 0.5f); ++i) world->Step(kExactFrame);
    }

    platform::RecordingAnalytics analytics;
    ScriptedSocialSdk social;
};

TEST_F(AnalyticsTest, ALevelReportsItsStartAndItsWinWithTheLevelNumberFromThePassedLevels) {
    saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, 4);
    saves->SaveString(GameProgressionDatabase::kLastSelectedSkinNameKey, "ninja");
    // The loop has wrapped around to an earlier scene: the id follows the passed levels, not the scene.
    LaunchExact("Level_2");
    const LevelStart start{.levelId = "level_5", .measureFrameRate = true, .skin = "ninja", .gameType = "action"};
    EXPECT_EQ(analytics.starts, std::vector<LevelStart>{start});
    EXPECT_TRUE(analytics.finishes.empty());

    ExactSeconds(61.5f);
    Find<game::GameStateMachine>().Push<game::WinState>();
    // The win counted the level as passed before the finish was reported; the report still names level 5.
    EXPECT_EQ(saves->LoadInt(GameProgressionDatabase::kPassedLevelsKey, 0), 5);
    const LevelFinish finish{.levelId = "level_5",
                             .result = LevelResult::Win,
                             .playTimeSeconds = 62,
                             .reason = "",
                             .enemy = "",
                             .gameType = "action"};
    EXPECT_EQ(analytics.finishes, std::vector<LevelFinish>{finish});
    EXPECT_EQ(analytics.starts.size(), 1u);
    EXPECT_EQ(social.initializeCalls + social.activations, 0);  // a level scene leaves the SDK alone
}

TEST_F(AnalyticsTest, PlayTimeIsRoundedToTheNearestSecondWithTiesToEven) {
    struct Case {
        float seconds;
        bool win;
        int reported;
    };
    for (const Case c : {Case{61.5f, true, 62}, Case{62.5f, false, 62}, Case{62.75f, false, 63}, Case{0.0f, false, 0}}) {
        analytics.finishes.clear();
        LaunchExact("Level_1");
        ExactSeconds(c.seconds);
        game::GameStateMachine& machine = Find<game::GameStateMachine>();
        if (c.win) machine.Push<game::WinState>();
        else machine.Push<game::LoseState>();
        ASSERT_EQ(analytics.finishes.size(), 1u) << c.seconds;
        EXPECT_EQ(analytics.finishes[0].playTimeSeconds, c.reported) << c.seconds;
        EXPECT_EQ(analytics.finishes[0].result, c.win ? LevelResult::Win : LevelResult::Lose) << c.seconds;
    }
}

TEST_F(AnalyticsTest, SecondsFrozenAtTimeScaleZeroAreNotPlayTime) {
    LaunchExact("Level_1");
    ExactSeconds(20.0f);
    engine::Time::SetTimeScale(0.0f);
    ExactSeconds(30.0f);
    engine::Time::SetTimeScale(1.0f);
    ExactSeconds(10.0f);
    Find<game::GameStateMachine>().Push<game::LoseState>();
    ASSERT_EQ(analytics.finishes.size(), 1u);
    EXPECT_EQ(analytics.finishes[0].playTimeSeconds, 30);
}

TEST_F(AnalyticsTest, ALevelLeftWithoutFinishingReportsNoFinish) {
    Launch("Level_1");
    Find<game::GameStateMachine>().Push<game::SceneLoading>();
    Launch("Level_2");
    EXPECT_EQ(analytics.starts.size(), 2u);
    EXPECT_TRUE(analytics.finishes.empty());
}

TEST_F(AnalyticsTest, TheBootSceneZeroesTheCompletedLevelsCountOnEveryLaunch) {
    for (int launch = 0; launch < 2; ++launch) {
        saves->SaveInt(game::Analytics::kCompletedLevelsCountKey, 7);
        Launch("Boot");
        EXPECT_TRUE(saves->HasKey(game::Analytics::kCompletedLevelsCountKey)) << launch;
        EXPECT_EQ(saves->LoadInt(game::Analytics::kCompletedLevelsCountKey, -1), 0) << launch;
        Quit();
    }
    // A level scene leaves it as it is and reports no level from the boot scene.
    saves->SaveInt(game::Analytics::kCompletedLevelsCountKey, 7);
    Launch("Level_1");
    EXPECT_EQ(saves->LoadInt(game::Analytics::kCompletedLevelsCountKey, -1), 7);
    EXPECT_EQ(analytics.starts.size(), 1u);
}

TEST_F(AnalyticsTest, TheBootSceneStartsTheSocialSdkOnceAndActivatesTheApp) {
    struct Case {
        bool alreadyInitialized;
        bool initSucceeds;
        int initializeCalls;
        int activations;
        Errors errors;
    };
    for (const Case& c :
         {Case{false, true, 1, 1, {}}, Case{true, true, 0, 1, {}},
          Case{false, false, 1, 0, {"The social SDK failed to initialise; the game goes on without it"}}}) {
        social = ScriptedSocialSdk{};
        social.initialized = c.alreadyInitialized;
        social.initSucceeds = c.initSucceeds;
        Launch("Boot");
        EXPECT_EQ(social.initializeCalls, c.initializeCalls) << c.alreadyInitialized << c.initSucceeds;
        EXPECT_EQ(social.activations, c.activations) << c.alreadyInitialized << c.initSucceeds;
        EXPECT_EQ(log.Errors(), c.errors) << c.alreadyInitialized << c.initSucceeds;
        EXPECT_TRUE(analytics.starts.empty());
        log.Clear();
        Quit();
    }
}

TEST_F(AnalyticsTest, TheSocialSdkCoveringTheGameStopsItsTime) {
    Launch("Boot");
    ASSERT_TRUE(social.onVisibility);
    social.onVisibility(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    social.onVisibility(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A level scene is told apart by its Level wherever it stands in the scene, before or after the analytics.
TEST_F(AnalyticsTest, ALevelSceneIsKnownByItsLevelWhereverItStands) {
    content.Write("scenes/Level_1.json", R"({"objects": [
        {"name": "Analytics", "components": [{"type": "Analytics"}, {"type": "PlayTimeCounter"}]},
        {"name": "Services", "components": [{"type": "GameStateMachine", "fields": {"_startState": "Running"}},
            {"type": "GameProgressionDatabase"}, {"type": "SceneLoader"}]},
        {"name": "Level", "components": [{"type": "Level", "fields": {"_sceneNumber": 1}}]}]})");
    game::PlayTimeCounter::TimeSinceAppLoad = -1.0f;
    Launch("Level_1");
    EXPECT_EQ(social.initializeCalls + social.activations, 0);
    EXPECT_EQ(analytics.starts.size(), 1u);
    EXPECT_EQ(game::PlayTimeCounter::TimeSinceAppLoad, -1.0f);
}

TEST_F(AnalyticsTest, TheBootSceneRecordsTheTimeOfLaunch) {
    game::PlayTimeCounter::TimeSinceAppLoad = -1.0f;
    Launch("Boot");
    EXPECT_EQ(game::PlayTimeCounter::TimeSinceAppLoad, 0.0f);
}

}  // namespace
}  // namespace levelstest
