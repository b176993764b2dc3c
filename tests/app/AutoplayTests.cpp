// The scripted player through the real scene flow, on the game's own content and a real save store.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/LevelReport.h"
#include "app/ScriptedPlayer.h"
#include "app/ShippedGameTest.h"
#include "engine/content/SceneManager.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/GameplaySettings.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/rules/EnemiesCounter.h"
#include "game/rules/GameSessionTimer.h"
#include "platform/SqliteSaveStore.h"

namespace {

// Switches autoplay on over the options the base fixture prepares, and adds the loop that feeds a
// scripted player before each step.
class AutoplayTest : public apptest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        options.autoplay = true;
    }

    // Steps with the scripted player at the controls until `done` holds or `seconds` of game time have passed.
    template <typename Done>
    bool PlayUntil(app::HeadlessSession& session, app::ScriptedPlayer& player, Done done, float seconds) {
        // The limit is game time read from the world's clock, not wall time, so a slow machine
        // gets as many frames as a fast one. `done` is asked only after a step: a condition that
        // already holds still costs one frame, and a limit of zero returns false without asking.
        const float until = session.World().Clock().Time() + seconds;
        while (session.World().Clock().Time() < until) {
            player.BeforeFrame(session.World());
            session.Step();
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(AutoplayTest, TheScriptedPlayerWinsTheFirstLevelByKillsAndTheNextButtonLoadsTheSecond) {
    app::HeadlessSession session(options);
    app::ScriptedPlayer player(session.Input(), options.seed);
    engine::World& world = session.World();
    auto scene = [] { return engine::content::SceneManager::ActiveSceneName(); };

    ASSERT_TRUE(PlayUntil(session, player, [&] { return scene() == "Level_1"; }, 2.0f))
        << "the boot scene moves on to the first level; now " << scene();
    auto* machine = world.FindObjectOfType<game::GameStateMachine>();
    ASSERT_NE(machine, nullptr);
    auto* db = world.FindObjectOfType<game::GameProgressionDatabase>();
    ASSERT_NE(db, nullptr);
    // Kept as a plain number because the database is looked up afresh once the second scene is in.
    const float moneyAtStart = db->Money.Value();
    // Waiting for either end lets a defeat fail at the next assertion at once instead of running
    // out the 90 seconds.
    ASSERT_TRUE(PlayUntil(session, player, [&] { return machine->WasAny<game::WinState, game::LoseState>(); }, 90.0f));
    ASSERT_TRUE(machine->Was<game::WinState>()) << "the scripted player lost Level_1";
    auto* counter = world.FindObjectOfType<game::EnemiesCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->EnemyUnits.empty()) << "won by the last kill";
    auto* timer = world.FindObjectOfType<game::GameSessionTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_GT(timer->timeToLose, 0.0f) << "not by the clock";

    // The session is still alive here, so the count must have reached the file during play and not
    // at shutdown. The fallback of -1 keeps a missing entry distinct from a stored 0.
    platform::SqliteSaveStore store(std::filesystem::path(saves.Path()) / platform::SqliteSaveStore::kFileName);
    EXPECT_EQ(store.LoadInt("PassedLevels", -1), 1);

    // With one level per location, the next scene after one passed level is the second location.
    game::GameplaySettings::Require().levelsCountToSwitchLocation = 1;
    // The player keeps playing through the win window, since its buttons have to be pressed before
    // the scene changes.
    ASSERT_TRUE(PlayUntil(session, player, [&] { return scene() == "Level_2"; }, 10.0f))
        << "the win window's claim and next buttons; now " << scene();
    // Looked up again because the scene has changed since the first lookup.
    db = world.FindObjectOfType<game::GameProgressionDatabase>();
    ASSERT_NE(db, nullptr);
    EXPECT_GT(db->Money.Value(), moneyAtStart + 100.0f) << "the first level's reward was claimed";
}

}  // namespace
