// The typed behaviour every save store owes the game, run against the in-memory double and the SQLite file
// alike, so the double cannot drift from the real thing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "platform/MemorySaveStore.h"
#include "platform/SqliteSaveStore.h"
#include "platform/SqliteStoredSettings.h"

namespace {

using platform::BoolMap;
using platform::SaveStore;
using platformtest::TempDir;
using Value = std::variant<int32_t, std::string, BoolMap>;

// Inherits from several lambdas and brings their call operators into one overload set, so
// std::visit picks the lambda that matches the type held by the variant.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};

void Save(SaveStore& store, const std::string& key, const Value& value) {
    std::visit(
        Overloaded{[&](int32_t v) { store.SaveInt(key, v); }, [&](const std::string& v) { store.SaveString(key, v); },
                   [&](const BoolMap& v) { store.SaveBoolMap(key, v); }},
        value);
}

// Loads the key as the type of defaultValue, with that default.
Value Load(SaveStore& store, const std::string& key, const Value& defaultValue) {
    // The type of the default chooses the loader, so passing a default of another type is how a
    // test asks for the wrong type. The lambdas name Value as their result because std::visit
    // needs one return type from all of them.
    return std::visit(Overloaded{[&](int32_t d) -> Value { return store.LoadInt(key, d); },
                                 [&](const std::string& d) -> Value { return store.LoadString(key, d); },
                                 [&](const BoolMap& d) -> Value { return store.LoadBoolMap(key, d); }},
                      defaultValue);
}

// A default of the value's type that differs from it, so a returned default cannot pass for the value.
Value OtherOfSameType(const Value& value) {
    // Each branch has a second choice for the case where the value equals the usual fallback: 7
    // gives 424242, while 424242 gives 0.
    return std::visit(Overloaded{[](int32_t v) -> Value { return v == 424242 ? 0 : 424242; },
                                 [](const std::string& v) -> Value { return v == "fallback" ? "" : "fallback"; },
                                 [](const BoolMap& v) -> Value {
                                     BoolMap other{{"fallback", true}};
                                     return v == other ? BoolMap{} : other;
                                 }},
                      value);
}

// Ten values: four integers, three strings and three maps, with the limits of int32_t among them.
// The string with a NUL is built with its length of 11 bytes, since a plain literal would end at
// the NUL after "a".
const std::vector<std::pair<std::string, Value>>& Samples() {
    static const std::vector<std::pair<std::string, Value>> samples = {
        {"int zero", int32_t{0}},
        {"int negative", int32_t{-17}},
        {"int lowest", std::numeric_limits<int32_t>::min()},
        {"int highest", std::numeric_limits<int32_t>::max()},
        {"string empty", std::string()},
        {"string plain", std::string("Knife")},
        {"string with NUL, UTF-8 and newline", std::string("a\0b \xC3\xBC\n\xF0\x9F\x94\xA5", 11)},
        {"map empty", BoolMap{}},
        {"map of skins", BoolMap{{"skin.red", true}, {"skin.blue", false}, {"", true}}},
        {"map with JSON-ish names", BoolMap{{"a\"b\\c", true}, {"{}", false}}},
    };
    return samples;
}

// Both stores must log exactly this text, so a change of wording in one of them fails the shared
// tests.
std::string MismatchLine(const std::string& key) {
    return "save store: the value under \"" + key + "\" has another type; the default is used";
}

// One implementation under test. The factory receives the test's folder so that a store kept in a
// file has somewhere to put it; a store in memory may ignore it.
struct StoreKind {
    std::string name;
    std::function<std::unique_ptr<SaveStore>(const std::filesystem::path& folder)> open;
};

// Becomes part of the test's name, so googletest needs it to be unique within a suite and free of
// spaces.
std::string KindName(const testing::TestParamInfo<StoreKind>& info) { return info.param.name; }

class SaveStoreBehaviour : public testing::TestWithParam<StoreKind> {
protected:
    // Member order matters here. The folder exists before the store opens in it, the sink is
    // listening before the store can log, and on the way out the store closes before the folder is
    // removed.
    TempDir dir;
    engine::CapturingSink log;
    std::unique_ptr<SaveStore> store = GetParam().open(dir.Path());
};

TEST_P(SaveStoreBehaviour, EveryTypeReadsBackAsSaved) {
    for (const auto& [name, value] : Samples()) {
        SCOPED_TRACE(name);
        Save(*store, name, value);
        EXPECT_EQ(Load(*store, name, OtherOfSameType(value)), value);
        EXPECT_TRUE(store->HasKey(name));
    }
    // Every key still holds its own value once all are written.
    for (const auto& [name, value] : Samples()) EXPECT_EQ(Load(*store, name, OtherOfSameType(value)), value) << name;
    // Checked at the end, so a line logged by any of the saves, loads or lookups above fails the
    // test.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(SaveStoreBehaviour, AnAbsentKeyGivesTheDefaultQuietly) {
    for (const auto& [name, value] : Samples()) {
        // The sample itself serves as the default here, so empty strings, empty maps and the
        // integer limits must come back unaltered too.
        EXPECT_EQ(Load(*store, "absent", value), value) << name;
    }
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_TRUE(log.Lines().empty());
}

// Every ordered pair of values of different types: the second written over the first replaces it, and reading
// the key as the first type is a mismatch that gives the default, names the key, and leaves the value alone.
TEST_P(SaveStoreBehaviour, AValueOfAnotherTypeGivesTheDefaultAndNamesTheKey) {
    // Gives each ordered pair a key of its own, so no pair sees what another left. Ten samples
    // make 100 pairs, and leaving out the 34 of equal type gives keys "pair 0" to "pair 65".
    int pair = 0;
    for (const auto& [oldName, oldValue] : Samples()) {
        for (const auto& [newName, newValue] : Samples()) {
            // Equal variant indexes mean equal types, and reading those back is no mismatch.
            if (oldValue.index() == newValue.index()) continue;
            const std::string key = "pair " + std::to_string(pair++);
            SCOPED_TRACE(oldName + " then " + newName);
            Save(*store, key, oldValue);
            Save(*store, key, newValue);
            // Drops whatever the two saves may have logged, so the count of one below belongs to
            // the load alone.
            log.Clear();

            // Has the type of the overwritten value, so the load below asks for a type the key no
            // longer holds.
            const Value fallback = OtherOfSameType(oldValue);
            EXPECT_EQ(Load(*store, key, fallback), fallback);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, MismatchLine(key))) << log.Lines()[0].message;

            log.Clear();
            // Reading with the right type must still give the second value quietly, which shows
            // that the mismatch neither erased nor converted it.
            EXPECT_EQ(Load(*store, key, OtherOfSameType(newValue)), newValue);
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_P(SaveStoreBehaviour, AValueOfTheSameTypeIsReplaced) {
    store->SaveInt("coins", 5);
    store->SaveInt("coins", 7);
    store->SaveString("name", "first");
    store->SaveString("name", "second");
    store->SaveBoolMap("skins", {{"red", true}, {"blue", true}});
    // A map is replaced as a whole and not merged: "blue" from the first save must be gone.
    store->SaveBoolMap("skins", {{"red", false}});
    EXPECT_EQ(store->LoadInt("coins", 0), 7);
    EXPECT_EQ(store->LoadString("name", ""), "second");
    EXPECT_EQ(store->LoadBoolMap("skins", {}), (BoolMap{{"red", false}}));
}

TEST_P(SaveStoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
    store->SaveInt("keep", 1);
    store->SaveString("drop", "x");
    store->DeleteKey("drop");
    // Deleting a key that was never saved is allowed and logs nothing.
    store->DeleteKey("never saved");

    EXPECT_FALSE(store->HasKey("drop"));
    EXPECT_EQ(store->LoadString("drop", "gone"), "gone");
    EXPECT_TRUE(store->HasKey("keep"));
    EXPECT_EQ(store->LoadInt("keep", 0), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// Keys and values full of SQL reach the store as data: each reads back its own value and nothing else moves.
TEST_P(SaveStoreBehaviour, KeysWithQuotesAndSqlAreStoredVerbatim) {
    // Besides quotes and statements, the list holds the LIKE wildcards "%" and "_" and the
    // parameter name "?1". They would collide or match too much if a store compared keys by
    // pattern or built its SQL from them.
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "a;b",        "'; DROP TABLE saves; --", "' OR '1'='1", "x' OR key LIKE '%", "%", "_",
        "?1",   "",           "two\nlines",
    };
    for (const std::string& key : keys) store->SaveString(key, "value of " + key);
    for (const std::string& key : keys) EXPECT_EQ(store->LoadString(key, "missing"), "value of " + key) << key;

    // Neither key was saved. Pasted into a WHERE clause, the second would turn the condition true
    // for each row, so a positive answer would mean the key had been run as SQL.
    EXPECT_FALSE(store->HasKey("x"));
    EXPECT_FALSE(store->HasKey("' OR 1=1 --"));
    // As SQL text this key would delete all the rows. The checks after it look for two others that
    // must still be there.
    store->DeleteKey("' OR '1'='1");
    EXPECT_FALSE(store->HasKey("' OR '1'='1"));
    EXPECT_TRUE(store->HasKey("it's"));
    EXPECT_TRUE(store->HasKey("'; DROP TABLE saves; --"));
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(MemorySave, SaveStoreBehaviour,
                         testing::Values(StoreKind{"Memory",
                                                   [](const std::filesystem::path&) {
                                                       return std::make_unique<platform::MemorySaveStore>();
                                                   }}),
                         KindName);
// Runs the same tests on a database file inside the fixture's folder, so each test starts without
// a file.
INSTANTIATE_TEST_SUITE_P(Sqlite, SaveStoreBehaviour,
                         testing::Values(StoreKind{"Sqlite",
                                                   [](const std::filesystem::path& folder) {
                                                       return std::make_unique<platform::SqliteSaveStore>(
                                                           folder / platform::SqliteSaveStore::kFileName);
                                                   }}),
                         KindName);

struct SettingsKind {
    std::string name;
    std::function<std::unique_ptr<platform::StoredSettings>(const std::filesystem::path& folder)> open;
};

std::string SettingsKindName(const testing::TestParamInfo<SettingsKind>& info) { return info.param.name; }

class StoredSettingsBehaviour : public testing::TestWithParam<SettingsKind> {
protected:
    // Declared in the same order as in the save store fixture, so the settings are closed before
    // their folder goes away.
    TempDir dir;
    engine::CapturingSink log;
    std::unique_ptr<platform::StoredSettings> settings = GetParam().open(dir.Path());
};

TEST_P(StoredSettingsBehaviour, IntsReadBackAndAbsentKeysGiveTheDefault) {
    EXPECT_EQ(settings->GetInt("money"), 0);
    EXPECT_EQ(settings->GetInt("money", 250), 250);
    // Asking with a default of 250 must not store that default under the key.
    EXPECT_FALSE(settings->HasKey("money"));

    const std::vector<int32_t> values = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()};
    for (int32_t value : values) {
        settings->SetInt("money", value);
        // The default 12345 is none of the values tried, so getting it back would show up as a
        // failed read.
        EXPECT_EQ(settings->GetInt("money", 12345), value);
    }
    EXPECT_TRUE(settings->HasKey("money"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(StoredSettingsBehaviour, DeleteKeyRemovesOnlyThatKey) {
    settings->SetInt("money", 10);
    settings->SetInt("it's; DROP TABLE settings", 20);
    settings->DeleteKey("money");
    settings->DeleteKey("never set");
    EXPECT_FALSE(settings->HasKey("money"));
    // -1 is neither the deleted 10 nor the built-in default 0, so it can come from nowhere but the
    // argument.
    EXPECT_EQ(settings->GetInt("money", -1), -1);
    EXPECT_EQ(settings->GetInt("it's; DROP TABLE settings"), 20);
}

INSTANTIATE_TEST_SUITE_P(MemorySave, StoredSettingsBehaviour,
                         testing::Values(SettingsKind{"Memory",
                                                      [](const std::filesystem::path&) {
                                                          return std::make_unique<platform::MemoryStoredSettings>();
                                                      }}),
                         SettingsKindName);
INSTANTIATE_TEST_SUITE_P(Sqlite, StoredSettingsBehaviour,
                         testing::Values(SettingsKind{"Sqlite",
                                                      [](const std::filesystem::path& folder) {
                                                          return std::make_unique<platform::SqliteStoredSettings>(
                                                              folder / platform::SqliteStoredSettings::kFileName);
                                                      }}),
                         SettingsKindName);

}  // namespace
