#include "platform/SqliteStoredSettings.h"

#include <limits>

#include "engine/core/Log.h"

namespace platform {

namespace {
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
}  // namespace

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& file)
    : _db(file, "stored settings", kCreateTable) {}

void SqliteStoredSettings::SetInt(const std::string& key, int32_t value) {
    _db.Prepare(
           "INSERT INTO settings(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .Bind(2, int64_t{value})
        .Run();
}

int32_t SqliteStoredSettings::GetInt(const std::string& key, int32_t defaultValue) {
    auto select = _db.Prepare("SELECT value FROM settings WHERE key = ?1");
    select.Bind(1, key);
    if (!select.Step()) return defaultValue;
    const std::optional<int64_t> value = select.ColumnInteger(0);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        engine::Log::Error("stored settings: the value under \"" + key +
                           "\" is not a 32-bit integer; the default is used");
        return defaultValue;
    }
    return static_cast<int32_t>(*value);
}

bool SqliteStoredSettings::HasKey(const std::string& key) {
    auto select = _db.Prepare("SELECT 1 FROM settings WHERE key = ?1");
    select.Bind(1, key);
    return select.Step();
}

void SqliteStoredSettings::DeleteKey(const std::string& key) {
    _db.Prepare("DELETE FROM settings WHERE key = ?1").Bind(1, key).Run();
}

}  // namespace platform
