#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// "RKFR" in the file header marks a database as one of ours.
constexpr int32_t kApplicationId = 0x524B4652;
// Only another instance of the game could hold the lock; waiting longer would freeze the frame for nothing.
constexpr int kBusyTimeoutMs = 1000;
// What SQLite keeps beside a database; a damaged file is moved aside together with them.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Thrown inside the open checks when the file is damaged or foreign; caught before it leaves this file.
struct Damaged {
    std::string reason;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* sidecar : kSidecars)
        if (fs::exists(WithSuffix(base, sidecar), ec)) return true;
    return false;
}

}  // namespace

SqliteDatabase::SqliteDatabase(fs::path path, std::string label, std::string createTable)
    : _path(std::move(path)), _label(std::move(label)), _createTable(std::move(createTable)) {
    std::optional<std::string> damage = TryOpen();
    if (!damage) return;
    const fs::path moved = Quarantine();
    engine::Log::Error(_label + ": " + Quoted(_path) + " is unreadable (" + *damage + "); moved it to " +
                       Quoted(moved) + " and started a fresh one");
    if (std::optional<std::string> again = TryOpen())
        throw engine::Failure(_label + " " + Quoted(_path) + ": the fresh file is unreadable too: " + *again);
}

SqliteDatabase::~SqliteDatabase() { Close(); }

std::optional<std::string> SqliteDatabase::TryOpen() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
    if (opened != SQLITE_OK) {
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
        Close();
        throw engine::Failure(_label + " " + Quoted(_path) + ": cannot open: " + message);
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing it must not fold its -wal into it (nor delete the -wal).
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The checks run once per launch, so they go through sqlite3_exec rather than the statement cache; the
    // first of them is where SQLite first reads the file.
    auto rows = [this](const std::string& sql) {
        std::vector<std::string> out;
        auto collect = [](void* sink, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(sink)->push_back(values[0] != nullptr ? values[0] : "");
            return 0;
        };
        char* error = nullptr;
        const int code = sqlite3_exec(_db, sql.c_str(), collect, &out, &error);
        const std::string message = error != nullptr ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        if (code == SQLITE_OK) return out;
        if (IsDamage(code)) throw Damaged{message};
        throw engine::Failure(_label + " " + Quoted(_path) + ": " + sql + ": " + message);
    };

    try {
        // Nothing is written before the file is known to be ours, so a foreign file is moved aside unchanged.
        const std::vector<std::string> check = rows("PRAGMA quick_check");
        if (check != std::vector<std::string>{"ok"})
            throw Damaged{"integrity check: " + (check.empty() ? std::string("no answer") : check.front())};
        const int64_t applicationId = std::stoll(rows("PRAGMA application_id").at(0));
        const std::vector<std::string> schema = rows("SELECT ifnull(sql, '') FROM sqlite_schema");
        if (schema.empty() && (applicationId == 0 || applicationId == kApplicationId)) {
            // A new file, or one that never got past its creation: there is nothing in it to lose.
            rows("BEGIN IMMEDIATE; " + _createTable + "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                 "; COMMIT");
        } else if (applicationId != kApplicationId) {
            throw Damaged{"not a Rankfire file: application id " + std::to_string(applicationId)};
        } else if (schema != std::vector<std::string>{_createTable}) {
            throw Damaged{"unexpected tables"};
        }
        rows("PRAGMA journal_mode = WAL");
        rows("PRAGMA synchronous = FULL");
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    } catch (const Damaged& damaged) {
        Close();
        return damaged.reason;
    } catch (...) {
        if (_db != nullptr && sqlite3_get_autocommit(_db) == 0)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        Close();
        throw;
    }
    return std::nullopt;
}

fs::path SqliteDatabase::Quarantine() const {
    const fs::path base = WithSuffix(_path, ".corrupt-" + LocalTimestamp());
    // A second damaged file within the same second must not overwrite the first one moved aside.
    fs::path target = base;
    for (int n = 1; AnyExists(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));

    auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        if (!fs::exists(from, ec)) return;
        fs::rename(from, to, ec);
        if (ec)
            throw engine::Failure(_label + " " + Quoted(_path) + ": cannot move the unreadable file " + Quoted(from) +
                                  " to " + Quoted(to) + ": " + ec.message());
    };
    move(_path, target);
    for (const char* sidecar : kSidecars) move(WithSuffix(_path, sidecar), WithSuffix(target, sidecar));
    return target;
}

void SqliteDatabase::Close() {
    for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
    _statements.clear();
    if (_db != nullptr) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqliteDatabase::Fail(std::string_view context) const {
    throw engine::Failure(_label + " " + Quoted(_path) + ": " + std::string(context) + ": " + sqlite3_errmsg(_db));
}

SqliteDatabase::Statement SqliteDatabase::Prepare(const std::string& sql) {
    auto [it, inserted] = _statements.try_emplace(sql, nullptr);
    if (inserted) {
        const int code = sqlite3_prepare_v3(_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                            &it->second, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(it->second);
            _statements.erase(it);
            Fail(sql);
        }
    }
    return Statement(*this, it->second);
}

SqliteDatabase::Statement::~Statement() {
    // An error from the last step was already raised by Step; reset only readies the statement for reuse.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text must stay an empty text.
    const char* data = text.data() != nullptr ? text.data() : "";
    if (sqlite3_bind_text64(_statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        _db.Fail(sqlite3_sql(_statement));
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) _db.Fail(sqlite3_sql(_statement));
    return *this;
}

bool SqliteDatabase::Statement::Step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    _db.Fail(sqlite3_sql(_statement));
}

void SqliteDatabase::Statement::Run() {
    while (Step()) {
    }
}

std::optional<int64_t> SqliteDatabase::Statement::ColumnInteger(int column) const {
    if (sqlite3_column_type(_statement, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(_statement, column);
}

std::optional<std::string> SqliteDatabase::Statement::ColumnText(int column) const {
    if (sqlite3_column_type(_statement, column) != SQLITE_TEXT) return std::nullopt;
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return std::string(data, static_cast<size_t>(sqlite3_column_bytes(_statement, column)));
}

}  // namespace platform
