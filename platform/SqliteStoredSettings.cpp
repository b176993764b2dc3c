/*
 * Keeps 32-bit integers under string keys in a SQLite table with a single value column. Writes go
 * straight to the database object, and GetInt checks what it finds there, falling back to the
 * caller's default silently for an absent key and with an error line for a value that does not
 * fit.
 */
#include "platform/SqliteStoredSettings.h"

#include <limits>

#include "engine/core/Log.h"

namespace platform {

namespace {
// INTEGER is only an affinity in SQLite: a text that does not look like a number is still stored
// as text, so GetInt checks the type as well as the range.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
}  // namespace

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& file)
    : _db(file, "stored settings",
          {.create = kCreateTable,
           .selectAll = "SELECT key, value FROM settings",
           .upsert = "INSERT INTO settings(key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
           .remove = "DELETE FROM settings WHERE key = ?1"}) {}

void SqliteStoredSettings::SetInt(const std::string& key, int32_t value) { _db.Put(key, {int64_t{value}}); }

int32_t SqliteStoredSettings::GetInt(const std::string& key, int32_t defaultValue) {
    const SqliteColumns* columns = _db.Find(key);
    if (columns == nullptr) return defaultValue;
    const auto* value = std::get_if<int64_t>(&(*columns)[0]);
    if (value == nullptr || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        engine::Log::Error("stored settings: the value under \"" + key +
                           "\" is not a 32-bit integer; the default is used");
        return defaultValue;
    }
    return static_cast<int32_t>(*value);
}

bool SqliteStoredSettings::HasKey(const std::string& key) { return _db.Find(key) != nullptr; }

void SqliteStoredSettings::DeleteKey(const std::string& key) { _db.Delete(key); }

}  // namespace platform
