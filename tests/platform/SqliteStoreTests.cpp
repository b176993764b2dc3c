// What only the SQLite files can get wrong: persistence, damaged files, failures of SQLite, and SIGKILL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <thread>

#include "FailingDisk.h"
#include "PlatformTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "platform/SqliteSaveStore.h"
#include "platform/SqliteStoredSettings.h"

namespace {

namespace fs = std::filesystem;
using platform::BoolMap;
using platform::SqliteSaveStore;
using platform::SqliteStoredSettings;
using platformtest::AsUnprivilegedUser;
using platformtest::FailingDisk;
using platformtest::ReadBytes;
using platformtest::ScopedPermissions;
using platformtest::TempDir;
using platformtest::WriteBytes;
using testing::HasSubstr;

// Gives the message of an engine::Failure, or nullopt when the action finishes. Other exceptions
// are not caught, so they end the test as failures instead of passing for an expected refusal.
std::optional<std::string> FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::Failure& failure) {
        return failure.what();
    }
    return std::nullopt;
}

// Runs SQL on a file through a connection of its own, as another program would.
void ExecOn(const fs::path& file, const std::string& sql) {
    // Opened and closed within the call, so no lock or open handle is left when the store under
    // test opens the file. The ASSERT leaves this helper alone; the calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    // sqlite3_free accepts null, so the case without an error needs no check of its own.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(SqliteSaveStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    {
        // The inner scope closes this store, so the values read further down must come from the
        // file. The key deleted before closing has to stay deleted as well.
        SqliteSaveStore store(file);
        store.SaveInt("level", 12);
        store.SaveString("skin", "Ninja");
        store.SaveBoolMap("unlocked", {{"Ninja", true}, {"Pirate", false}});
        store.SaveInt("dropped", 3);
        store.DeleteKey("dropped");
    }
    engine::CapturingSink log;
    SqliteSaveStore store(file);
    EXPECT_EQ(store.LoadInt("level", 0), 12);
    EXPECT_EQ(store.LoadString("skin", ""), "Ninja");
    EXPECT_EQ(store.LoadBoolMap("unlocked", {}), (BoolMap{{"Ninja", true}, {"Pirate", false}}));
    EXPECT_FALSE(store.HasKey("dropped"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStoredSettings, ValuesSurviveReopeningInAFileApartFromTheSaves) {
    TempDir dir;
    {
        // Both files are open at once and use the same key with different values, 900 and 5. If
        // they shared a file or a table, one value would overwrite the other.
        SqliteStoredSettings settings(dir / SqliteStoredSettings::kFileName);
        SqliteSaveStore saves(dir / SqliteSaveStore::kFileName);
        settings.SetInt("money", 900);
        saves.SaveInt("money", 5);
    }
    SqliteStoredSettings settings(dir / SqliteStoredSettings::kFileName);
    EXPECT_EQ(settings.GetInt("money"), 900);
    SqliteSaveStore saves(dir / SqliteSaveStore::kFileName);
    EXPECT_EQ(saves.LoadInt("money", 0), 5);
}

struct DamagedFile {
    std::string name;
    // Leaves a bad file (and maybe a -wal beside it) at the path.
    std::function<void(const fs::path& file)> make;
};

// The same size and seed give the same bytes again, so a test can rebuild the expected content
// instead of keeping a copy.
std::string JunkBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A store holding what a player's save holds, closed so that its rows are in the file itself.
void WriteGameSave(const fs::path& file) {
    SqliteSaveStore store(file);
    store.SaveInt("CompletedLevelsPerSession", 3);
    store.SaveInt("LastSceneNumber", 2);
    store.SaveInt("PassedLevels", 7);
    store.SaveInt("ReloadsCount", 0);
    store.SaveInt("_seed", 5);
}

// Replaces each of two texts of one length by the other, in place.
void SwapInFile(const fs::path& file, const std::string& a, const std::string& b) {
    // Equal lengths keep all offsets inside the database page valid, so the swap changes the order
    // of the keys and nothing else. Both names used with it are 12 characters long.
    ASSERT_EQ(a.size(), b.size());
    std::string bytes = ReadBytes(file);
    const size_t at = bytes.find(a), bt = bytes.find(b);
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(bt, std::string::npos);
    // A second occurrence could be a stale copy in unused space, and changing that one would leave
    // the live row as it was. The test stops here instead of checking the wrong damage.
    ASSERT_EQ(bytes.find(a, at + 1), std::string::npos);
    ASSERT_EQ(bytes.find(b, bt + 1), std::string::npos);
    // Both positions were found before the first replacement, and since the lengths are equal the
    // second one still points at the right place.
    bytes.replace(at, a.size(), b);
    bytes.replace(bt, b.size(), a);
    WriteBytes(file, bytes);
}

// Lets a case build a file by hand that has the expected table and, with the mark below, add just
// one fault of its own. WITHOUT ROWID keeps the rows themselves sorted by key, which the case with
// swapped keys relies on.
const std::string kOurTable =
    "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";
// SQLite keeps this number in the header of the database file. The table alone, without the
// number, is treated as a foreign file by one of the cases below.
const std::string kOurMark = "PRAGMA application_id = " + std::to_string(0x524B4652);

const std::vector<DamagedFile>& DamagedFiles() {
    static const std::vector<DamagedFile> files = {
        {"truncated store",
         [](const fs::path& file) {
             {
                 // 300 rows of 100 characters hold at least 30,000 bytes of values, so cutting the
                 // file in half removes real content. The scope closes the store first, so that
                 // its rows are in the main file.
                 SqliteSaveStore store(file);
                 for (int i = 0; i < 300; ++i) store.SaveString("k" + std::to_string(i), std::string(100, 'x'));
             }
             const std::string whole = ReadBytes(file);
             ASSERT_GT(whole.size(), 8192u);
             WriteBytes(file, whole.substr(0, whole.size() / 2));
         }},
        {"junk bytes with a junk -wal",
         [](const fs::path& file) {
             // The file and its -wal get different seeds, so mixing up the two when they are moved
             // would show in the comparison.
             WriteBytes(file, JunkBytes(5000, 7));
             WriteBytes(fs::path(file.string() + "-wal"), JunkBytes(3000, 8));
         }},
        {"database of another program",
         [](const fs::path& file) {
             // A sound SQLite file with somebody else's table: it must be moved aside for what it
             // holds, not for being broken.
             ExecOn(file, "CREATE TABLE players(name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3)");
         }},
        {"our table without our mark", [](const fs::path& file) { ExecOn(file, kOurTable); }},
        // The quick check passes these: lookups miss "PassedLevels", so progress would read as 0 and a win would
        // add a second row under the key.
        {"rows out of key order",
         [](const fs::path& file) {
             // Sorted by key, "PassedLevels" comes just before "ReloadsCount". After the swap
             // "ReloadsCount" stands first, so a search for "PassedLevels" that meets it turns
             // towards smaller keys and never reaches the row behind it.
             WriteGameSave(file);
             SwapInFile(file, "PassedLevels", "ReloadsCount");
         }},
        // The rest are not "corrupt" to SQLite, only files it will not read.
        {"schema format newer than SQLite knows",
         [](const fs::path& file) {
             WriteGameSave(file);
             std::string bytes = ReadBytes(file);
             // The field takes four bytes from offset 44, most significant first, so 47 is its
             // last byte. SQLite knows formats up to 4, which makes 5 the first one it refuses.
             bytes[47] = 5;  // low byte of the schema format number
             WriteBytes(file, bytes);
         }},
        {"schema calling a function that does not exist",
         [](const fs::path& file) {
             // The row goes in while the schema is still sound. The UPDATE then edits the stored
             // CREATE text directly, and the unknown function is met when a later connection uses
             // that schema.
             ExecOn(file, kOurTable + "; " + kOurMark +
                              "; INSERT INTO saves VALUES ('PassedLevels', 'int', 7); PRAGMA writable_schema = ON; "
                              "UPDATE sqlite_schema SET sql = replace(sql, 'value NOT NULL', "
                              "'value NOT NULL CHECK (no_such_function(value))')");
         }},
        {"a row longer than the store reads",
         [](const fs::path& file) {
             // hex writes two characters for each byte, so the 600,000 zero bytes become a text of
             // 1,200,000 characters in an otherwise well-formed file.
             ExecOn(file, kOurTable + "; " + kOurMark +
                              "; INSERT INTO saves VALUES ('SkinsTable', 'bool_map', hex(zeroblob(600000)))");
         }},
    };
    return files;
}

// The one file in the folder named like a file moved aside from `name`.
std::optional<std::string> MovedAside(const TempDir& dir, const std::string& name) {
    // The dots in the name are escaped first, so "saves.db" cannot match "savesXdb". The match
    // covers the whole entry, so a -wal moved along with the file is not counted as a second file.
    const std::regex pattern(std::regex_replace(name, std::regex(R"(\.)"), R"(\.)") + R"(\.corrupt-\d{8}-\d{6})");
    std::optional<std::string> found;
    for (const std::string& entry : dir.Names()) {
        if (!std::regex_match(entry, pattern)) continue;
        // Two matches count as none, so moving a file aside twice fails the test just as not
        // moving it does.
        if (found) return std::nullopt;
        found = entry;
    }
    return found;
}

TEST(SqliteSaveStore, ADamagedOrForeignFileIsMovedAsideAndAFreshStoreStarts) {
    for (const DamagedFile& bad : DamagedFiles()) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        const fs::path file = dir / SqliteSaveStore::kFileName;
        bad.make(file);
        // Taken before the store opens, because afterwards the path belongs to the fresh file.
        const std::string oldBytes = ReadBytes(file);
        const fs::path oldWal = file.string() + "-wal";
        const std::optional<std::string> oldWalBytes =
            fs::exists(oldWal) ? std::optional(ReadBytes(oldWal)) : std::nullopt;

        // Starts after the damaged file has been made, so lines logged while building it do not
        // count towards the single line expected below.
        engine::CapturingSink log;
        {
            SqliteSaveStore store(file);
            const std::optional<std::string> moved = MovedAside(dir, SqliteSaveStore::kFileName);
            ASSERT_TRUE(moved) << testing::PrintToString(dir.Names());
            const fs::path movedPath = dir / *moved;
            // Compared whole, not printed: the files are kilobytes of binary.
            EXPECT_TRUE(ReadBytes(movedPath) == oldBytes) << "the file moved aside is not the file that was there";
            if (oldWalBytes) {
                // The -wal must keep the name of its database plus "-wal", since SQLite finds it
                // by that name. Without it, changes held there would be lost to anyone trying to
                // recover the old file.
                EXPECT_TRUE(ReadBytes(movedPath.string() + "-wal") == *oldWalBytes) << "its -wal changed";
            }

            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string& line = log.Lines()[0].message;
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_THAT(line, testing::StartsWith("save store: \"" + file.string() + "\" is unreadable ("));
            EXPECT_THAT(line,
                        testing::EndsWith("); moved it to \"" + movedPath.string() + "\" and started a fresh one"));

            // "k0" was a row of the truncated store, so finding it here would mean old content had
            // been carried over into the fresh one.
            EXPECT_FALSE(store.HasKey("k0"));
            store.SaveString("after", "works");
            EXPECT_EQ(store.LoadString("after", ""), "works");
        }
        // Opening the fresh file again must find it sound: the value is there and the log still
        // holds its one line.
        SqliteSaveStore reopened(file);
        EXPECT_EQ(reopened.LoadString("after", ""), "works");
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// Whatever bytes the file holds, opening it neither fails nor crashes: the store opens, or the file is moved aside
// and a fresh one starts. Run under the sanitizers, this also catches what reading such bytes could do wrong.
TEST(SqliteSaveStore, AnyBytesInTheFileOpenOrAreMovedAside) {
    TempDir dir;
    WriteGameSave(dir / "good.db");
    const std::string good = ReadBytes(dir / "good.db");
    // A fixed seed makes all 150 rounds repeatable, so the round number in the trace is enough to
    // find a failing input again.
    std::mt19937 random(17);
    for (int round = 0; round < 150; ++round) {
        std::string bytes = good;
        const int flips = std::uniform_int_distribution(1, 8)(random);
        for (int i = 0; i < flips; ++i) {
            // Half the flips land in the header and the first page, where SQLite reads the most.
            const size_t end = random() % 2 == 0 ? 512 : bytes.size();
            // The distribution includes both ends, hence end - 1. XOR with a single set bit flips
            // that bit, so two draws of the same bit cancel out and a round may change fewer bits
            // than it drew.
            bytes[std::uniform_int_distribution<size_t>(0, end - 1)(random)] ^=
                static_cast<char>(1 << std::uniform_int_distribution(0, 7)(random));
        }
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir place;
        engine::CapturingSink log;
        // The same damaged save is put under both names, so the settings also have to cope with a
        // file that was written by the save store.
        for (const char* name : {SqliteSaveStore::kFileName, SqliteStoredSettings::kFileName})
            WriteBytes(place / name, bytes);
        EXPECT_FALSE(FailureOf([&] {
            SqliteSaveStore saves(place / SqliteSaveStore::kFileName);
            saves.SaveInt("PassedLevels", 1);
            // Checks just the value written a moment ago. The flips may have changed or removed
            // the older rows, so nothing is expected of them.
            EXPECT_EQ(saves.LoadInt("PassedLevels", 0), 1);
            SqliteStoredSettings settings(place / SqliteStoredSettings::kFileName);
            settings.SetInt("Money", 2);
            EXPECT_EQ(settings.GetInt("Money"), 2);
        }));
    }
}

TEST(SqliteStoredSettings, ADamagedFileIsMovedAsideAndFreshSettingsStart) {
    TempDir dir;
    const fs::path file = dir / SqliteStoredSettings::kFileName;
    WriteBytes(file, JunkBytes(2000, 3));
    engine::CapturingSink log;
    SqliteStoredSettings settings(file);

    const std::optional<std::string> moved = MovedAside(dir, SqliteStoredSettings::kFileName);
    ASSERT_TRUE(moved) << testing::PrintToString(dir.Names());
    // Built again from the same size and seed, which shows that the file was moved without a
    // change to its bytes.
    EXPECT_EQ(ReadBytes(dir / *moved), JunkBytes(2000, 3));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], testing::StartsWith("stored settings: \"" + file.string() + "\" is unreadable ("));
    EXPECT_THAT(log.Errors()[0], HasSubstr("\"" + (dir / *moved).string() + "\""));
    settings.SetInt("money", 40);
    EXPECT_EQ(settings.GetInt("money"), 40);
}

TEST(SqliteSaveStore, AnEmptyFileIsANewStoreNotDamage) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    // SQLite treats a file of zero bytes as a new, empty database. Moving it aside would report
    // damage where nothing was lost.
    WriteBytes(file, "");
    engine::CapturingSink log;
    SqliteSaveStore store(file);
    store.SaveInt("a", 1);
    EXPECT_EQ(store.LoadInt("a", 0), 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(MovedAside(dir, SqliteSaveStore::kFileName));
}

// Values damaged inside a sound file (by hand, or by an older build) are reported per key, never taken as data.
TEST(SqliteSaveStore, ADamagedValueGivesTheDefaultAndSaysWhy) {
    struct Case {
        // Pasted into the INSERT as it stands, so the quotes in a row decide whether SQLite stores
        // a text or an integer.
        std::string storedSql;  // what the row's value is set to
        std::function<void(SqliteSaveStore&)> load;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"'seven'", [](SqliteSaveStore& s) { EXPECT_EQ(s.LoadInt("v", -1), -1); }, "not a 32-bit integer"},
        {"1099511627776", [](SqliteSaveStore& s) { EXPECT_EQ(s.LoadInt("v", -1), -1); }, "not a 32-bit integer"},
        {"5", [](SqliteSaveStore& s) { EXPECT_EQ(s.LoadString("v", "d"), "d"); }, "not a text"},
        {"'{not json'",
         [](SqliteSaveStore& s) {
             EXPECT_EQ(s.LoadBoolMap("v", {{"d", true}}), (BoolMap{{"d", true}}));
         },
         "not a JSON object"},
        {"'{\"a\": 1}'", [](SqliteSaveStore& s) { EXPECT_EQ(s.LoadBoolMap("v", {}), BoolMap{}); },
         "\"a\" is not true or false"},
    };
    // Runs parallel to the cases: entry i is the type stored with case i, so both lists must grow
    // together. The type agrees with the loader used, which leaves the value as the one thing
    // wrong. 1099511627776 is 2 to the power 40, an integer too wide for 32 bits.
    const std::vector<std::string> types = {"int", "int", "string", "bool_map", "bool_map"};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].storedSql);
        TempDir dir;
        const fs::path file = dir / SqliteSaveStore::kFileName;
        { SqliteSaveStore created(file); }
        // The table exists because a store was opened and closed on the file just before. A
        // connection of its own can then write a row that the typed Save methods would not
        // produce.
        ExecOn(file, "INSERT INTO saves VALUES ('v', '" + types[i] + "', " + cases[i].storedSql + ")");

        engine::CapturingSink log;
        SqliteSaveStore store(file);
        cases[i].load(store);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"save store: the value under \"v\" is unreadable (" +
                                                         cases[i].why + "); the default is used"});
    }
}

TEST(SqliteSaveStore, AMapThatJsonCannotHoldIsRefusedAndTheOldValueKept) {
    TempDir dir;
    SqliteSaveStore store(dir / SqliteSaveStore::kFileName);
    store.SaveBoolMap("skins", {{"red", true}});
    // The byte 0xFF never occurs in valid UTF-8, so the name cannot be written as JSON text.
    const std::optional<std::string> failure = FailureOf([&] {
        store.SaveBoolMap("skins", {{"bad \xFF name", true}});
    });
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, testing::StartsWith("save store: cannot save the map under \"skins\": "));
    // The refusal has to come before the old map is touched, in memory as well as in the file.
    EXPECT_EQ(store.LoadBoolMap("skins", {}), (BoolMap{{"red", true}}));
}

// Another program holding the file's lock makes a write fail: the game is not told, the value is read back from
// memory, one error line says why, and the next change saves everything once the lock is gone.
TEST(SqliteSaveStore, AWriteBlockedByAnotherProgramStaysInMemoryAndIsSavedWithTheNextChange) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    engine::CapturingSink log;
    {
        SqliteSaveStore store(file);
        store.SaveInt("coins", 1);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first change, so the
        // store's next write is certain to find the file locked.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(FailureOf([&] { store.SaveInt("coins", 2); }));
        EXPECT_EQ(store.LoadInt("coins", 0), 2);
        // Ends the other program's transaction and its lock. Nothing is saved at this moment; the
        // waiting value goes out with the next change.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        const std::string cause =
            "\"" + file.string() + "\" cannot be written: another program is using it (database is locked)";
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"save store: " + cause +
                                                         "; the game goes on with the values in memory and saves them "
                                                         "with the next change"});
        EXPECT_EQ(store.Database().NotSaved(), cause);
        // A lock held by another program passes, so the file still counts as writable although a
        // value is waiting. A read-only file is the case where this is false.
        EXPECT_TRUE(store.Database().Writable());

        // Saves another key on purpose: "coins" must reach the file along with it, as the reopened
        // store shows with 2 and 3.
        store.SaveInt("gems", 3);
        EXPECT_EQ(store.Database().NotSaved(), std::nullopt);
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
                  std::vector<std::string>{"save store: \"" + file.string() +
                                           "\" can be written again; everything is saved"});
    }
    SqliteSaveStore reopened(file);
    EXPECT_EQ(reopened.LoadInt("coins", 0), 2);
    EXPECT_EQ(reopened.LoadInt("gems", 0), 3);
}

// A full disk must not end the game: what is written is kept in memory and read back, saving failing is said once
// and in the player's words, and the writes made meanwhile reach the file with the first change after space
// comes back. Reads never go to the disk, so a disk failing reads too does not stop them either.
TEST(SqliteSaveStore, WritesOnAFullDiskStayInMemoryAndAreSavedOnceThereIsSpace) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    engine::CapturingSink log;
    {
        // In place before the store opens and destroyed after it has closed, so the store never
        // outlives the disk it runs on.
        FailingDisk disk;
        SqliteSaveStore store(file);
        store.SaveInt("PassedLevels", 4);
        store.SaveString("LastSelectableSkinName", "ninja");

        disk.Set(FailingDisk::State::Full);
        // One change of each kind, namely a replaced value, a deleted key and a new map, is made
        // while the disk is full. None may throw, and the three together log a single error.
        EXPECT_FALSE(FailureOf([&] {
            store.SaveInt("PassedLevels", 5);
            store.DeleteKey("LastSelectableSkinName");
            store.SaveBoolMap("SkinsTable", {{"guy", true}});
        }));
        const std::string cause =
            "\"" + file.string() +
            "\" cannot be written: no space left on the disk: free some space to keep your progress";
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"save store: " + cause +
                                                         "; the game goes on with the values in memory and saves them "
                                                         "with the next change"});
        EXPECT_EQ(store.Database().NotSaved(), cause);

        disk.Set(FailingDisk::State::Failing);
        EXPECT_EQ(store.LoadInt("PassedLevels", 0), 5);
        EXPECT_FALSE(store.HasKey("LastSelectableSkinName"));
        EXPECT_EQ(store.LoadBoolMap("SkinsTable", {}), (BoolMap{{"guy", true}}));

        disk.Set(FailingDisk::State::Working);
        // The first change after space is back must carry the three waiting ones with it, the
        // deletion included. The reopened store below checks all four.
        store.SaveInt("_seed", 1);
        EXPECT_EQ(store.Database().NotSaved(), std::nullopt);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    SqliteSaveStore reopened(file);
    EXPECT_EQ(reopened.LoadInt("PassedLevels", 0), 5);
    EXPECT_FALSE(reopened.HasKey("LastSelectableSkinName"));
    EXPECT_EQ(reopened.LoadBoolMap("SkinsTable", {}), (BoolMap{{"guy", true}}));
    EXPECT_EQ(reopened.LoadInt("_seed", 0), 1);
}

TEST(SqliteSaveStore, AValueTooLongForARowIsRefusedAndTheOldValueKept) {
    TempDir dir;
    SqliteSaveStore store(dir / SqliteSaveStore::kFileName);
    store.SaveString("skin", "red");
    // The value alone is as long as a whole row may be, so together with its key it no longer
    // fits.
    const std::optional<std::string> failure =
        FailureOf([&] { store.SaveString("skin", std::string(platform::SqliteDatabase::kLongestRowBytes, 'x')); });
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, testing::StartsWith("save store: cannot save the value under \"skin\": "));
    EXPECT_EQ(store.LoadString("skin", ""), "red");
    // Nothing was left waiting to be written that would fail every later write.
    store.SaveInt("coins", 1);
    EXPECT_EQ(store.Database().NotSaved(), std::nullopt);
}

// What is wrong with the place, not the file, is said with what to do, and nothing is moved or created.
TEST(SqliteSaveStore, APlaceThatCannotHoldASaveFileIsAFailureSayingWhatToDo) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& file)> make;
        // A function and not a text, because the message contains a path that is known once the
        // temporary folder exists.
        std::function<std::string(const fs::path& file)> failure;
    };
    const std::vector<Case> cases = {
        {"a directory at the path", [](const fs::path& file) { fs::create_directory(file); },
         [](const fs::path& file) {
             return "save store: \"" + file.string() + "\" is a directory, not a save file: remove or rename it";
         }},
        {"a directory where the -wal goes",
         [](const fs::path& file) {
             // The save itself is sound here. Its contents must not be blamed or moved when the
             // obstacle is the directory beside it.
             WriteGameSave(file);
             fs::create_directory(file.string() + "-wal");
         },
         [](const fs::path& file) {
             return "save store: \"" + file.string() + "-wal\" is a directory, not a save file: remove or rename it";
         }},
        {"a file the game may not read",
         [](const fs::path& file) {
             WriteGameSave(file);
             fs::permissions(file, fs::perms::none);
         },
         [](const fs::path& file) {
             return "save store: cannot read \"" + file.string() + "\" (" + std::strerror(EACCES) +
                    "): let the game read and write it";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // mkdtemp creates a folder that its owner alone may enter, so after root's power is
        // dropped the path could not even be reached. Declared after the folder, this puts the old
        // mode back before the folder is removed.
        ScopedPermissions traversable(dir.Path(), fs::perms::all);
        const fs::path file = dir / SqliteSaveStore::kFileName;
        c.make(file);
        // Taken after the case has been set up, so the comparison below catches a file moved,
        // created or deleted by the failed opening.
        const std::vector<std::string> before = dir.Names();
        engine::CapturingSink log;
        {
            // Root may read a file whatever its mode says, which would make the unreadable case
            // succeed. The inner scope gives the rights back before the folder is inspected and
            // cleaned up.
            AsUnprivilegedUser user;
            EXPECT_EQ(FailureOf([&] { SqliteSaveStore store(file); }), c.failure(file));
        }
        EXPECT_EQ(dir.Names(), before);
        EXPECT_TRUE(log.Lines().empty());
        fs::permissions(file, fs::perms::owner_all);
    }
}

// A save the game may read but not write is played from: its values are read, writes are kept in memory and
// read back, nothing on disk changes, and the store says why nothing reaches the file. The file then still holds
// what it held.
TEST(SqliteSaveStore, ASaveThatCannotBeWrittenIsPlayedFromMemoryAndLeftAsItIs) {
    using fs::perms;
    struct Case {
        std::string name;
        // Applied to the folder after make has run, because make may still have to add or remove
        // files in it.
        perms folder;
        std::function<void(const fs::path& file)> make;  // after the save is written
        std::function<std::string(const fs::path& dir)> cause;
        // False for the row that deletes the file: there the store starts empty, so "PassedLevels"
        // reads as the default 0 instead of 7, and there are no bytes to compare.
        bool holdsSave = true;
    };
    // Copied into a string at once, since strerror may reuse its buffer. The lambdas below refer
    // to it and to the advice text, and both live until the test ends.
    const std::string denied = std::strerror(EACCES);
    const std::string keep = ": make it writable to keep your progress";
    const std::vector<Case> cases = {
        {"read-only file", perms::all,
         [](const fs::path& file) {
             fs::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
         },
         [&](const fs::path& dir) {
             return "\"" + (dir / "saves.db").string() + "\" is read-only (" + denied + ")" + keep;
         }},
        // SQLite itself could not even read this one: a WAL file needs a -shm, which the folder cannot take.
        {"read-only folder",
         perms::owner_all | perms::others_read | perms::others_exec | perms::group_read | perms::group_exec,
         [](const fs::path& file) { fs::permissions(file, perms::all); },
         [&](const fs::path& dir) {
             return "the save folder \"" + dir.string() + "\" is not writable (" + denied + ")" + keep;
         }},
        {"read-only -wal left behind", perms::all,
         [](const fs::path& file) {
             // Opens the database file itself to all, so that the read-only -wal is the one thing
             // in the way and the message has to name it.
             fs::permissions(file, perms::all);
             const fs::path wal = file.string() + "-wal";
             WriteBytes(wal, "");
             fs::permissions(wal, perms::owner_read | perms::group_read | perms::others_read);
         },
         [&](const fs::path& dir) {
             return "\"" + (dir / "saves.db-wal").string() + "\" is read-only (" + denied + ")" + keep;
         }},
        {"no file in a read-only folder",
         perms::owner_all | perms::others_read | perms::others_exec | perms::group_read | perms::group_exec,
         [](const fs::path& file) { fs::remove(file); },
         [&](const fs::path& dir) {
             return "the save folder \"" + dir.string() + "\" is not writable (" + denied + ")" + keep;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / SqliteSaveStore::kFileName;
        WriteGameSave(file);
        c.make(file);
        ScopedPermissions folder(dir.Path(), c.folder);
        // The names and bytes are recorded once the case and the folder's mode are in place, just
        // before the store opens.
        const std::vector<std::string> names = dir.Names();
        const std::string bytes = c.holdsSave ? ReadBytes(file) : "";

        engine::CapturingSink log;
        {
            AsUnprivilegedUser user;
            SqliteSaveStore store(file);
            EXPECT_FALSE(store.Database().Writable());
            // The reason is known as soon as the store is open, before any write has been tried,
            // so the game can warn the player early.
            EXPECT_EQ(store.Database().NotSaved(), c.cause(dir.Path()));
            EXPECT_EQ(store.LoadInt("PassedLevels", 0), c.holdsSave ? 7 : 0);
            // One replacement and one deletion, both of which the store must remember although
            // neither can reach the file.
            store.SaveInt("PassedLevels", 8);
            store.DeleteKey("_seed");
            EXPECT_EQ(store.LoadInt("PassedLevels", 0), 8);
            EXPECT_FALSE(store.HasKey("_seed"));
        }
        // The cause is available from NotSaved, and the store itself logs nothing. The front line
        // is read for the message when the check fails, and then the list is not empty.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
        EXPECT_EQ(dir.Names(), names);
        if (c.holdsSave) {
            EXPECT_TRUE(ReadBytes(file) == bytes) << "the file changed";
            SqliteSaveStore reopened(file);
            // Still 7: the 8 lived in memory and went away with the store.
            EXPECT_EQ(reopened.LoadInt("PassedLevels", 0), 7);
        }
    }
}

// A read from a pipe may return fewer bytes than asked for, so it repeats until size bytes are
// there and tries again after a signal. An error or the end of the pipe gives false, and bytes of
// an incomplete item are not to be used.
bool ReadExactly(int fd, void* out, size_t size) {
    auto* bytes = static_cast<char*>(out);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The child: writes k0, k1, ... and reports each number once its write has returned. Never returns.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
    // Nothing may leave this function by exception: the child would then unwind into its copy of
    // the test and remove the folder the parent still needs.
    try {
        SqliteSaveStore store(file);
        // Far more writes than fit in the at most 200 ms before the kill, so the loop should not
        // run out first.
        for (int32_t i = 0; i < 1'000'000; ++i) {
            store.SaveInt("k" + std::to_string(i), i);
            // The number is sent after SaveInt has returned, so a number in the pipe is a promise
            // that its value was saved. Four bytes go into a pipe in one piece, so the kill cannot
            // leave half a number.
            if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
        // _exit skips destructors, exit handlers and the flushing of buffers copied from the
        // parent. The codes 0, 2 and 3 tell the endings apart in the status that the parent
        // prints.
        _exit(0);
    } catch (...) {
        _exit(2);
    }
}

TEST(SqliteSaveStore, EveryWriteThatReturnedSurvivesSigkill) {
    TempDir dir;
    std::random_device seed;
    // Seeded differently on each run, so the kill lands at varying points of a write. The trace
    // below records the chosen delay for a failure report.
    std::mt19937 random(seed());
    for (int round = 0; round < 3; ++round) {
        const int delayMs = std::uniform_int_distribution(20, 200)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delayMs) +
                     " ms after the first write");
        const fs::path file = dir / ("round" + std::to_string(round) + ".db");
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            WriteUntilKilled(file, report[1]);
        }
        // The parent must close its own writing end. While it stays open, the pipe never reports
        // its end, and the last reading loop would wait forever.
        close(report[1]);

        std::vector<int32_t> reported;
        int32_t number = 0;
        // The clock starts at the first finished write, so every round has something to check.
        if (ReadExactly(report[0], &number, sizeof number)) {
            reported.push_back(number);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
        // SIGKILL cannot be caught, so the child's store gets no chance to close or to write
        // anything more.
        kill(child, SIGKILL);
        int status = 0;
        // After this the child is gone and its file locks are released. Numbers it sent before
        // dying are still in the pipe and are read next, up to the end of the pipe.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (ReadExactly(report[0], &number, sizeof number)) reported.push_back(number);
        close(report[0]);

        // A child that finished or failed by itself would show nothing about being killed, so such
        // a round fails instead of passing unnoticed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;
        ASSERT_FALSE(reported.empty());
        // The numbers must run 0, 1, 2 and so on without a gap, which shows that no report was
        // lost or mixed up before they are used to check the file.
        for (size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], static_cast<int32_t>(i));

        engine::CapturingSink log;
        // Opens the file just as the kill left it, including anything still in its -wal. Opening
        // it must also stay quiet, since a killed game is no damage to report.
        SqliteSaveStore store(file);
        std::vector<int32_t> lost;
        // Checks the reported numbers and no others. The last write may have been saved without
        // its report being sent, and finding that one in the file as well is no error.
        for (int32_t i : reported)
            if (store.LoadInt("k" + std::to_string(i), -1) != i) lost.push_back(i);
        EXPECT_TRUE(lost.empty()) << lost.size() << " of " << reported.size() << " reported writes lost, first k"
                                  << lost.front();
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    }
}

}  // namespace
