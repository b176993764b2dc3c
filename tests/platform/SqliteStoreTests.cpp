// What only the SQLite files can get wrong: persistence, damaged files, failures of SQLite, and SIGKILL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <thread>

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
using platformtest::ReadBytes;
using platformtest::TempDir;
using platformtest::WriteBytes;
using testing::HasSubstr;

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
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(SqliteSaveStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    {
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

std::string JunkBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const std::vector<DamagedFile>& DamagedFiles() {
    static const std::vector<DamagedFile> files = {
        {"truncated store",
         [](const fs::path& file) {
             {
                 SqliteSaveStore store(file);
                 for (int i = 0; i < 300; ++i) store.SaveString("k" + std::to_string(i), std::string(100, 'x'));
             }
             const std::string whole = ReadBytes(file);
             ASSERT_GT(whole.size(), 8192u);
             WriteBytes(file, whole.substr(0, whole.size() / 2));
         }},
        {"junk bytes with a junk -wal",
         [](const fs::path& file) {
             WriteBytes(file, JunkBytes(5000, 7));
             WriteBytes(fs::path(file.string() + "-wal"), JunkBytes(3000, 8));
         }},
        {"database of another program",
         [](const fs::path& file) {
             ExecOn(file, "CREATE TABLE players(name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3)");
         }},
        {"our table without our mark",
         [](const fs::path& file) {
             ExecOn(file,
                    "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
                    "WITHOUT ROWID");
         }},
    };
    return files;
}

// The one file in the folder named like a file moved aside from `name`.
std::optional<std::string> MovedAside(const TempDir& dir, const std::string& name) {
    const std::regex pattern(std::regex_replace(name, std::regex(R"(\.)"), R"(\.)") + R"(\.corrupt-\d{8}-\d{6})");
    std::optional<std::string> found;
    for (const std::string& entry : dir.Names()) {
        if (!std::regex_match(entry, pattern)) continue;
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
        const std::string oldBytes = ReadBytes(file);
        const fs::path oldWal = file.string() + "-wal";
        const std::optional<std::string> oldWalBytes =
            fs::exists(oldWal) ? std::optional(ReadBytes(oldWal)) : std::nullopt;

        engine::CapturingSink log;
        {
            SqliteSaveStore store(file);
            const std::optional<std::string> moved = MovedAside(dir, SqliteSaveStore::kFileName);
            ASSERT_TRUE(moved) << testing::PrintToString(dir.Names());
            const fs::path movedPath = dir / *moved;
            EXPECT_EQ(ReadBytes(movedPath), oldBytes);
            if (oldWalBytes) {
                EXPECT_EQ(ReadBytes(movedPath.string() + "-wal"), *oldWalBytes);
            }

            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string& line = log.Lines()[0].message;
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_THAT(line, testing::StartsWith("save store: \"" + file.string() + "\" is unreadable ("));
            EXPECT_THAT(line,
                        testing::EndsWith("); moved it to \"" + movedPath.string() + "\" and started a fresh one"));

            EXPECT_FALSE(store.HasKey("k0"));
            store.SaveString("after", "works");
            EXPECT_EQ(store.LoadString("after", ""), "works");
        }
        SqliteSaveStore reopened(file);
        EXPECT_EQ(reopened.LoadString("after", ""), "works");
        EXPECT_EQ(log.Lines().size(), 1u);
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
    const std::vector<std::string> types = {"int", "int", "string", "bool_map", "bool_map"};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].storedSql);
        TempDir dir;
        const fs::path file = dir / SqliteSaveStore::kFileName;
        { SqliteSaveStore created(file); }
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
    const std::optional<std::string> failure = FailureOf([&] {
        store.SaveBoolMap("skins", {{"bad \xFF name", true}});
    });
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, testing::StartsWith("save store: cannot save the map under \"skins\": "));
    EXPECT_EQ(store.LoadBoolMap("skins", {}), (BoolMap{{"red", true}}));
}

// Another writer holding the file's lock makes a write fail; the failure carries SQLite's reason, and the store
// works again once the lock is gone.
TEST(SqliteSaveStore, AFailedWriteIsAFailureWithSqlitesMessage) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    SqliteSaveStore store(file);
    store.SaveInt("coins", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::optional<std::string> failure = FailureOf([&] { store.SaveInt("coins", 2); });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, testing::StartsWith("save store \"" + file.string() + "\": INSERT INTO saves"));
    EXPECT_THAT(*failure, testing::EndsWith(": database is locked"));
    EXPECT_EQ(store.LoadInt("coins", 0), 1);
    store.SaveInt("coins", 3);
    EXPECT_EQ(store.LoadInt("coins", 0), 3);
}

// A file that cannot be opened at all is not damage: nothing is moved, and the failure says why.
TEST(SqliteSaveStore, AFolderAtTheStorePathIsAFailureAndNothingIsMoved) {
    TempDir dir;
    const fs::path file = dir / SqliteSaveStore::kFileName;
    fs::create_directory(file);
    engine::CapturingSink log;
    const std::optional<std::string> failure = FailureOf([&] { SqliteSaveStore store(file); });
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, testing::StartsWith("save store \"" + file.string() + "\": "));
    EXPECT_THAT(*failure, HasSubstr("unable to open database file"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{SqliteSaveStore::kFileName});
    EXPECT_TRUE(log.Lines().empty());
}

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
    try {
        SqliteSaveStore store(file);
        for (int32_t i = 0; i < 1'000'000; ++i) {
            store.SaveInt("k" + std::to_string(i), i);
            if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
        _exit(0);
    } catch (...) {
        _exit(2);
    }
}

TEST(SqliteSaveStore, EveryWriteThatReturnedSurvivesSigkill) {
    TempDir dir;
    std::random_device seed;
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
        close(report[1]);

        std::vector<int32_t> reported;
        int32_t number = 0;
        // The clock starts at the first finished write, so every round has something to check.
        if (ReadExactly(report[0], &number, sizeof number)) {
            reported.push_back(number);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (ReadExactly(report[0], &number, sizeof number)) reported.push_back(number);
        close(report[0]);

        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;
        ASSERT_FALSE(reported.empty());
        for (size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], static_cast<int32_t>(i));

        engine::CapturingSink log;
        SqliteSaveStore store(file);
        std::vector<int32_t> lost;
        for (int32_t i : reported)
            if (store.LoadInt("k" + std::to_string(i), -1) != i) lost.push_back(i);
        EXPECT_TRUE(lost.empty()) << lost.size() << " of " << reported.size() << " reported writes lost, first k"
                                  << lost.front();
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    }
}

}  // namespace
