/*
 * The tests run the progression database as a component in a test world, against in-memory stores.
 * Counters, scene number, skin name and skin table go through `saves`, while money goes through
 * `settings`. A typical test seeds a store, creates a database, changes it, and then reads the raw
 * store or a second database to see what was persisted. Values are loaded on first read and then
 * kept in memory, so seeding has to happen before the database is first asked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStateMachine.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/persistence/PersistenceTestSupport.h"

namespace gametest {
namespace {

using game::GameProgressionDatabase;

class GameProgressionDatabaseTest : public SceneStoreTest {
protected:
    // The component belongs to its scene object, so the returned reference ends when a test
    // destroys that object.
    GameProgressionDatabase& MakeDb(const std::string& name = "Database") {
        return engine::SceneObject::Create(name).AddComponent<GameProgressionDatabase>();
    }
};

TEST_F(GameProgressionDatabaseTest, FreshInstallReadsTheValuesOfANewPlayerAndWritesNothing) {
    GameProgressionDatabase& db = MakeDb();
    EXPECT_EQ(db.PassedLevels.Value(), 0);
    EXPECT_EQ(db.CompletedLevelsPerSession.Value(), 0);
    EXPECT_EQ(db.Reloads.Value(), 0);
    EXPECT_EQ(db.LastSceneNumber.Value(), 1);
    EXPECT_EQ(db.LastSelectedSkinName.Value(), "guy");
    EXPECT_EQ(db.Money.Value(), 0.0f);
    EXPECT_TRUE(db.IsSkinUnlocked("guy"));
    EXPECT_FALSE(db.IsSkinUnlocked("ninja"));
    EXPECT_FALSE(db.IsSkinUnlocked(""));

    // Reading a default must not save it. The reads above covered each of these keys, so a default
    // written back would show up here. The skin name is stored under "LastSelectableSkinName",
    // which differs from the member's name.
    for (const char* key : {"ReloadsCount", "CompletedLevelsPerSession", "PassedLevels", "LastSceneNumber",
                            "LastSelectableSkinName", "SkinsTable"})
        EXPECT_FALSE(saves.HasKey(key)) << key;
    EXPECT_FALSE(settings.HasKey("Money"));
}

// One row ties a store key to a write through the database and to a check on the raw store.
struct ContainerCase {
    const char* key;
    std::function<void(GameProgressionDatabase&)> write;
    // The loads fall back to 0 or an empty string, never to the written value, so a missing key
    // fails the check.
    std::function<bool(platform::MemorySaveStore&)> stored;
};

TEST_F(GameProgressionDatabaseTest, EveryContainerWritesUnderItsOwnKeyOnly) {
    // The numbers 11 to 14 all differ, so a container that saved under a neighbour's key could not
    // pass by coincidence. Money and the skin table have no row here; other tests cover how they
    // are stored.
    const std::vector<ContainerCase> cases = {
        {"ReloadsCount", [](GameProgressionDatabase& db) { db.Reloads.SetValue(11); },
         [](platform::MemorySaveStore& s) { return s.LoadInt("ReloadsCount", 0) == 11; }},
        {"CompletedLevelsPerSession", [](GameProgressionDatabase& db) { db.CompletedLevelsPerSession.SetValue(12); },
         [](platform::MemorySaveStore& s) { return s.LoadInt("CompletedLevelsPerSession", 0) == 12; }},
        {"PassedLevels", [](GameProgressionDatabase& db) { db.PassedLevels.SetValue(13); },
         [](platform::MemorySaveStore& s) { return s.LoadInt("PassedLevels", 0) == 13; }},
        {"LastSceneNumber", [](GameProgressionDatabase& db) { db.LastSceneNumber.SetValue(14); },
         [](platform::MemorySaveStore& s) { return s.LoadInt("LastSceneNumber", 0) == 14; }},
        {"LastSelectableSkinName", [](GameProgressionDatabase& db) { db.LastSelectedSkinName.SetValue("robot"); },
         [](platform::MemorySaveStore& s) { return s.LoadString("LastSelectableSkinName", "") == "robot"; }},
    };
    GameProgressionDatabase& db = MakeDb();
    for (const ContainerCase& c : cases) {
        // Each case gets an empty store, so whatever key turns up in it was written by this case.
        // The database was created earlier and still writes here, which means it uses the store
        // installed at the time of the write.
        platform::MemorySaveStore fresh;
        platform::Services::InstallSaves(&fresh);
        c.write(db);
        // The fixture's store goes back in before `fresh` leaves scope; otherwise the services
        // would be left with a pointer to a dead local.
        platform::Services::InstallSaves(&saves);
        EXPECT_TRUE(c.stored(fresh)) << c.key;
        for (const ContainerCase& other : cases) {
            // Comparing pointers is enough, because both keys come from the same table and an
            // entry differs from itself only if it is another row.
            if (other.key != c.key) {
                EXPECT_FALSE(fresh.HasKey(other.key)) << c.key << " wrote " << other.key;
            }
        }
    }
}

TEST_F(GameProgressionDatabaseTest, WinAddsOneToBothCountersInTheStoreAtOnceAndTheNextDatabaseReadsThem) {
    saves.SaveInt("PassedLevels", 4);
    auto& machine = engine::SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    // The database is created before the handler below is registered, and that handler must
    // already find the new total in the store: 4 was seeded, so it sees 5.
    GameProgressionDatabase& db = MakeDb();
    // The handler's load falls back to 0, so -1 can only remain if the handler never ran.
    int passedSeenByLaterUser = -1;
    machine.On<game::WinState>([&] { passedSeenByLaterUser = saves.LoadInt("PassedLevels", 0); });

    machine.Push<game::RunningState>();
    machine.Push<game::WinState>();

    EXPECT_EQ(passedSeenByLaterUser, 5);
    EXPECT_EQ(saves.LoadInt("CompletedLevelsPerSession", 0), 1);

    // With the first database gone, the next one can only get its numbers from the store.
    world->DestroyImmediate(&db.GetSceneObject());
    GameProgressionDatabase& next = MakeDb("Next scene's database");
    EXPECT_EQ(next.PassedLevels.Value(), 5);
    EXPECT_EQ(next.CompletedLevelsPerSession.Value(), 1);
}

// A counter at the top of int32 stays there: wrapping would turn a long player's progress negative.
TEST_F(GameProgressionDatabaseTest, WinCountersStopAtTheTopInsteadOfWrapping) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    saves.SaveInt("PassedLevels", top);
    // One below the limit, this counter still has to take its last step, while the other is
    // already full. Together they tell a counter that stops at the top from one that no longer
    // counts.
    saves.SaveInt("CompletedLevelsPerSession", top - 1);
    auto& machine = engine::SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    MakeDb();

    machine.Push<game::RunningState>();
    machine.Push<game::WinState>();

    EXPECT_EQ(saves.LoadInt("PassedLevels", 0), top);
    EXPECT_EQ(saves.LoadInt("CompletedLevelsPerSession", 0), top);
}

TEST_F(GameProgressionDatabaseTest, MoneyChangeIsAnnouncedWithTheNewAmountAndStored) {
    settings.SetInt("Money", 100);
    GameProgressionDatabase& db = MakeDb();
    // This read also loads the stored amount. Without it, the write below would come before the
    // first load and would later give way to the stored value.
    ASSERT_EQ(db.Money.Value(), 100.0f);
    std::vector<float> arguments, seenInside;
    db.Money.Changed.Subscribe([&](float v) {
        arguments.push_back(v);
        // Subscribers are told before the value is replaced, so reading Money inside the handler
        // gives 100 while the argument is 150. Code that needs the new amount has to use the
        // argument.
        seenInside.push_back(db.Money.Value());
    });

    db.Money.SetValue(150.0f);

    EXPECT_EQ(arguments, std::vector<float>{150.0f});
    EXPECT_EQ(seenInside, std::vector<float>{100.0f});
    EXPECT_EQ(settings.GetInt("Money"), 150);
}

TEST_F(GameProgressionDatabaseTest, SaveMoneyRoundsHalvesToTheEvenNeighbour) {
    GameProgressionDatabase& db = MakeDb();
    // Halves are exact in binary, so 2.5 and 3.5 are true ties: they go to 2 and 4, where rounding
    // away from zero would give 3 and 4. The 0.5 row follows a stored 4, so its 0 must really have
    // been written and can't be a missing key.
    const std::vector<std::pair<float, int>> cases = {
        {2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {2.49f, 2}, {2.51f, 3}, {-2.5f, -2}, {-3.5f, -4}, {1000.0f, 1000}};
    for (const auto& [amount, stored] : cases) {
        db.SaveMoney(amount);
        EXPECT_EQ(settings.GetInt("Money"), stored) << amount;
    }
}

TEST_F(GameProgressionDatabaseTest, MoneyWrittenBeforeItsFirstReadGivesWayToTheStoredAmount) {
    settings.SetInt("Money", 300);
    GameProgressionDatabase& db = MakeDb();
    db.SetEnabled(false);  // nothing stores the write

    db.Money.SetValue(50.0f);

    // The first read loads 300 over the 50 held in memory. Had the database been enabled, the 50
    // would have reached the store first and the load would have found that instead.
    EXPECT_EQ(db.Money.Value(), 300.0f);
}

TEST_F(GameProgressionDatabaseTest, DisabledDatabaseLeavesMoneyChangesToTheNextStoredChange) {
    GameProgressionDatabase& db = MakeDb();
    db.SetEnabled(false);
    db.Money.SetValue(40.0f);
    EXPECT_FALSE(settings.HasKey("Money"));

    // Enabling again only resumes saving later changes. The 40 set in the meantime is not written
    // at this point.
    db.SetEnabled(true);
    EXPECT_FALSE(settings.HasKey("Money"));
    // The amount has to differ from 40, since writing an equal value raises no change and so
    // stores nothing.
    db.Money.SetValue(45.0f);
    EXPECT_EQ(settings.GetInt("Money"), 45);
    EXPECT_EQ(db.Money.Changed.Count(), 1u);  // enabling twice would have meant two savers
}

TEST_F(GameProgressionDatabaseTest, QuitStoresTheCurrentMoneyEvenWhenTheChangeWasNotStored) {
    settings.SetInt("Money", 10);
    GameProgressionDatabase& db = MakeDb();
    // Loading the 10 first lets the later write stand; a write made before the first read would be
    // replaced by the stored amount.
    ASSERT_EQ(db.Money.Value(), 10.0f);
    db.SetEnabled(false);
    db.Money.SetValue(76.5f);

    // Quitting saves even though the component is disabled. The half in 76.5 goes to the even
    // neighbour, 76.
    world->Quit();

    EXPECT_EQ(settings.GetInt("Money"), 76);
}

TEST_F(GameProgressionDatabaseTest, UnlockedSkinsAccumulateInTheStoredTable) {
    GameProgressionDatabase& db = MakeDb();
    db.SetSkinUnlocked("ninja");
    // The fallback is an empty map, so "guy" must have been saved along with "ninja": the first
    // unlock writes the whole start table plus the new skin.
    EXPECT_EQ(saves.LoadBoolMap("SkinsTable", {}), (platform::BoolMap{{"guy", true}, {"ninja", true}}));

    GameProgressionDatabase& next = MakeDb("Next");  // another scene's database, with nothing loaded yet
    // This database must load the stored table before adding to it. Starting from its own start
    // table, it would save only "guy" and "robot" and lose "ninja".
    next.SetSkinUnlocked("robot");
    EXPECT_EQ(saves.LoadBoolMap("SkinsTable", {}),
              (platform::BoolMap{{"guy", true}, {"ninja", true}, {"robot", true}}));
    EXPECT_TRUE(next.IsSkinUnlocked("ninja"));
    EXPECT_TRUE(next.IsSkinUnlocked("robot"));
}

TEST_F(GameProgressionDatabaseTest, StoredSkinTableReplacesTheStartTable) {
    // The stored table is not merged with the start table, so "guy" is locked once it is absent.
    // An entry alone doesn't unlock a skin either: "robot" is present but false.
    saves.SaveBoolMap("SkinsTable", {{"ninja", true}, {"robot", false}});
    GameProgressionDatabase& db = MakeDb();
    EXPECT_TRUE(db.IsSkinUnlocked("ninja"));
    EXPECT_FALSE(db.IsSkinUnlocked("robot"));
    EXPECT_FALSE(db.IsSkinUnlocked("guy"));
}

TEST_F(GameProgressionDatabaseTest, SkinTableIsReadOnceThenServedFromMemory) {
    GameProgressionDatabase& db = MakeDb();
    EXPECT_FALSE(db.IsSkinUnlocked("ninja"));
    // This write goes straight to the store, behind the back of a database that has already loaded
    // its table. The same database keeps answering from memory, and only a new one sees the
    // change.
    saves.SaveBoolMap("SkinsTable", {{"guy", true}, {"ninja", true}});
    EXPECT_FALSE(db.IsSkinUnlocked("ninja"));
    EXPECT_TRUE(MakeDb("Next").IsSkinUnlocked("ninja"));
}

TEST_F(GameProgressionDatabaseTest, ResetLevelsPerSessionZeroesTheSceneDatabasesCount) {
    saves.SaveInt("CompletedLevelsPerSession", 3);
    saves.SaveInt("PassedLevels", 3);
    GameProgressionDatabase& db = MakeDb();

    // The static call has to reach the database already in the scene, so that its live value and
    // the store both become 0.
    GameProgressionDatabase::ResetLevelsPerSession();

    EXPECT_EQ(db.CompletedLevelsPerSession.Value(), 0);
    // Falling back to -1 tells a stored 0 from a missing key.
    EXPECT_EQ(saves.LoadInt("CompletedLevelsPerSession", -1), 0);
    EXPECT_EQ(saves.LoadInt("PassedLevels", -1), 3);
}

TEST_F(GameProgressionDatabaseTest, ResetLevelsPerSessionWithoutADatabaseCreatesOneOrFails) {
    saves.SaveInt("CompletedLevelsPerSession", 3);
    // With run-time creation off, the lookup finds no database. The call must throw before it
    // touches the stored 3.
    game::CoreSettings::Instance()->lazyRuntimeCreationEnabled = false;
    EXPECT_THROW(GameProgressionDatabase::ResetLevelsPerSession(), engine::NullReferenceError);
    EXPECT_EQ(saves.LoadInt("CompletedLevelsPerSession", -1), 3);

    game::CoreSettings::Instance()->lazyRuntimeCreationEnabled = true;
    GameProgressionDatabase::ResetLevelsPerSession();
    EXPECT_EQ(saves.LoadInt("CompletedLevelsPerSession", -1), 0);
    // The database created for the reset stays in the world, and there is just one.
    EXPECT_EQ(world->FindObjectsOfType<GameProgressionDatabase>().size(), 1u);
}

TEST_F(GameProgressionDatabaseTest, ClearWritesTheStartValuesWithFiveHundredMoney) {
    {
        // Each value is moved away from its start value, so the checks after Clear can't pass on
        // leftovers. The inner scope keeps `db` from being used once its object is destroyed.
        GameProgressionDatabase& db = MakeDb();
        db.Reloads.SetValue(2);
        db.CompletedLevelsPerSession.SetValue(3);
        db.PassedLevels.SetValue(9);
        db.LastSceneNumber.SetValue(4);
        db.LastSelectedSkinName.SetValue("ninja");
        db.SetSkinUnlocked("ninja");
        db.Money.SetValue(1234.0f);
        world->DestroyImmediate(&db.GetSceneObject());
    }

    GameProgressionDatabase::Clear();

    EXPECT_EQ(saves.LoadInt("ReloadsCount", -1), 0);
    EXPECT_EQ(saves.LoadInt("CompletedLevelsPerSession", -1), 0);
    EXPECT_EQ(saves.LoadInt("PassedLevels", -1), 0);
    EXPECT_EQ(saves.LoadInt("LastSceneNumber", -1), 1);
    EXPECT_EQ(saves.LoadString("LastSelectableSkinName", ""), "guy");
    EXPECT_EQ(saves.LoadBoolMap("SkinsTable", {}), (platform::BoolMap{{"guy", true}}));
    // Clearing is not the same as a fresh install, which starts with 0 money.
    EXPECT_EQ(settings.GetInt("Money"), 500);

    GameProgressionDatabase& next = MakeDb("Next");
    EXPECT_EQ(next.Money.Value(), 500.0f);
    EXPECT_FALSE(next.IsSkinUnlocked("ninja"));
}

TEST_F(GameProgressionDatabaseTest, FacadeServesTheScenesDatabaseAndCreatesOneWhenThereIsNone) {
    GameProgressionDatabase& placed = MakeDb();
    EXPECT_EQ(game::CommonLazyFacade::Db(), &placed);

    // After this the lookup must not hand out the destroyed database; it has to create a new one
    // and leave it in the world.
    world->DestroyImmediate(&placed.GetSceneObject());
    GameProgressionDatabase* created = game::CommonLazyFacade::Db();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, &placed);
    EXPECT_EQ(world->FindObjectsOfType<GameProgressionDatabase>().size(), 1u);
}

}  // namespace
}  // namespace gametest
