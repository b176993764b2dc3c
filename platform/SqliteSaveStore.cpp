/*
 * Keeps typed save values in one SQLite table, where each row holds a key, a type tag and a value.
 * Saves hand the tag and the value to the database as two columns; loads go back through Find,
 * which copies those columns into a Row, and FindTyped, which compares the tag. A load that meets
 * no row, another tag or a value that does not fit returns the caller's default, and logs an error
 * in the last two cases.
 */
#include "platform/SqliteSaveStore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "platform/SaveStoreMessages.h"

namespace platform {

namespace {

// WITHOUT ROWID: the key is the only way rows are reached, so the table is kept ordered by it.
constexpr const char* kCreateTable =
    "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";
// The value column is declared without a type, so SQLite converts nothing on the way in: an
// integer stays an integer and a text stays a text, which the loads rely on.
constexpr const char* kUpsert =
    "INSERT INTO saves(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// These tags are stored in the file: if one changed, rows saved earlier would stop matching and
// load as the default.
constexpr std::string_view kInt = "int";
constexpr std::string_view kString = "string";
constexpr std::string_view kBoolMap = "bool_map";

void ReportUnreadable(const std::string& key, const std::string& why) {
    engine::Log::Error("save store: the value under \"" + key + "\" is unreadable (" + why + "); the default is used");
}

}  // namespace

SqliteSaveStore::SqliteSaveStore(const std::filesystem::path& file)
    : _db(file, "save store",
          {.create = kCreateTable,
           .selectAll = "SELECT key, type, value FROM saves",
           .upsert = kUpsert,
           .remove = "DELETE FROM saves WHERE key = ?1"}) {}

void SqliteSaveStore::SaveInt(const std::string& key, int32_t value) {
    _db.Put(key, {std::string(kInt), int64_t{value}});
}

void SqliteSaveStore::SaveString(const std::string& key, const std::string& value) {
    _db.Put(key, {std::string(kString), value});
}

void SqliteSaveStore::SaveBoolMap(const std::string& key, const BoolMap& value) {
    std::string json;
    try {
        json = nlohmann::json(value).dump();
    } catch (const nlohmann::json::exception& e) {
        // JSON holds only UTF-8; a map key that is not would be written damaged, so nothing is written.
        throw engine::Failure("save store: cannot save the map under \"" + key + "\": " + e.what());
    }
    _db.Put(key, {std::string(kBoolMap), std::move(json)});
}

std::optional<SqliteSaveStore::Row> SqliteSaveStore::Find(const std::string& key) const {
    const SqliteColumns* columns = _db.Find(key);
    if (columns == nullptr) return std::nullopt;
    const auto* type = std::get_if<std::string>(&(*columns)[0]);
    const SqliteValue& value = (*columns)[1];
    // A value that is neither integer nor text leaves both optionals empty, so each load has to
    // check the one it needs.
    Row row{type != nullptr ? *type : "", std::nullopt, std::nullopt};
    if (const auto* integer = std::get_if<int64_t>(&value)) row.integer = *integer;
    if (const auto* text = std::get_if<std::string>(&value)) row.text = *text;
    return row;
}

std::optional<SqliteSaveStore::Row> SqliteSaveStore::FindTyped(const std::string& key, std::string_view type) const {
    std::optional<Row> row = Find(key);
    if (row && row->type != type) {
        engine::Log::Error(TypeMismatchMessage(key));
        return std::nullopt;
    }
    return row;
}

int32_t SqliteSaveStore::LoadInt(const std::string& key, int32_t defaultValue) {
    std::optional<Row> row = FindTyped(key, kInt);
    if (!row) return defaultValue;
    // The stored integer has 64 bits, so its range is checked before the cast: 2147483648, one
    // above the int32_t maximum, gives the default instead of a wrapped number.
    if (!row->integer || *row->integer < std::numeric_limits<int32_t>::min() ||
        *row->integer > std::numeric_limits<int32_t>::max()) {
        ReportUnreadable(key, "not a 32-bit integer");
        return defaultValue;
    }
    return static_cast<int32_t>(*row->integer);
}

std::string SqliteSaveStore::LoadString(const std::string& key, const std::string& defaultValue) {
    std::optional<Row> row = FindTyped(key, kString);
    if (!row) return defaultValue;
    if (!row->text) {
        ReportUnreadable(key, "not a text");
        return defaultValue;
    }
    return *row->text;
}

BoolMap SqliteSaveStore::LoadBoolMap(const std::string& key, const BoolMap& defaultValue) {
    std::optional<Row> row = FindTyped(key, kBoolMap);
    if (!row) return defaultValue;
    // With exceptions off, malformed text parses to a discarded value, which is not an object
    // either, so the one check below catches it too.
    const nlohmann::json json = nlohmann::json::parse(row->text.value_or(""), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        ReportUnreadable(key, "not a JSON object");
        return defaultValue;
    }
    BoolMap out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // One bad entry rejects the whole map: {"a":true,"b":1} gives the default, not a map with
        // only "a".
        if (!it->is_boolean()) {
            ReportUnreadable(key, "\"" + it.key() + "\" is not true or false");
            return defaultValue;
        }
        out.emplace(it.key(), it->get<bool>());
    }
    return out;
}

// No tag is compared, so this is true even for a row that a load would answer with the default.
bool SqliteSaveStore::HasKey(const std::string& key) { return _db.Find(key) != nullptr; }

void SqliteSaveStore::DeleteKey(const std::string& key) { _db.Delete(key); }

}  // namespace platform
