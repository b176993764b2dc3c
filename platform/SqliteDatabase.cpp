#include "platform/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>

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
// Room for a row's header and integer columns on top of its key and texts.
constexpr size_t kRowOverheadBytes = 64;
constexpr const char* kKeepProgress = ": make it writable to keep your progress";

// Thrown inside the open checks when the file is damaged or foreign; caught before it leaves this file.
struct Damaged {
    std::string reason;
};

// A failed SQLite call; caught before it leaves this file.
struct SqliteError {
    int code;
    int osError;  // errno of the failed system call, 0 when the failure was not the system's
    std::string message;
};

SqliteError ErrorOf(sqlite3* db, int code) {
    const int primary = code & 0xff;
    const bool fromSystem =
        primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY;
    return {code, db != nullptr && fromSystem ? sqlite3_system_errno(db) : 0,
            db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

void Check(sqlite3* db, int code) {
    if (code != SQLITE_OK) throw ErrorOf(db, code);
}

// What a failure at open says about the file. Only what the file's bytes can cause is damage: the place (space,
// permissions, locks) and the process (memory, our own misuse) never are, so a good file is never moved aside.
enum class Trouble { Damage, CannotWrite, CannotUse };

Trouble TroubleOf(int code) {
    switch (code & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
            return Trouble::CannotWrite;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_MISUSE:
            return Trouble::CannotUse;
        default:
            return Trouble::Damage;
    }
}

// The cause in the player's words where there are some.
std::string Explained(const SqliteError& error) {
    const int primary = error.code & 0xff;
    if (primary == SQLITE_FULL || error.osError == ENOSPC || error.osError == EDQUOT)
        return "no space left on the disk: free some space to keep your progress";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "another program is using it (" + error.message + ")";
    if (error.osError != 0) return error.message + " (" + std::strerror(error.osError) + ")";
    return error.message;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// As the process opens files: by its effective user, which access() does not go by.
bool MayAccess(const fs::path& path, int mode) { return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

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

// The file and what SQLite keeps beside it.
std::vector<fs::path> WithSidecars(const fs::path& path) {
    std::vector<fs::path> files = {path};
    for (const char* sidecar : kSidecars) files.push_back(WithSuffix(path, sidecar));
    return files;
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    for (const fs::path& file : WithSidecars(base))
        if (fs::exists(file, ec)) return true;
    return false;
}

// Nothing committed waits beside the file, so the file alone is the whole store.
bool NothingPendingBeside(const fs::path& path) {
    for (const char* sidecar : {"-wal", "-journal"}) {
        std::error_code ec;
        const auto size = fs::file_size(WithSuffix(path, sidecar), ec);
        if (!ec && size > 0) return false;
    }
    return true;
}

// A read-only URI. Immutable when nothing waits beside the file: SQLite then needs no -shm, which a folder the
// game may not write could not take.
std::string ReadOnlyUri(const fs::path& path) {
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + (NothingPendingBeside(path) ? "?mode=ro&immutable=1" : "?mode=ro");
}

void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const SqliteValue& value) {
    int code = SQLITE_OK;
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        code = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // data() of an empty string is not null, so an empty text stays an empty text rather than NULL.
        code = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        code = sqlite3_bind_null(statement, index);
    }
    Check(db, code);
}

SqliteValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement, column);
        case SQLITE_TEXT: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(data, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        }
        default:
            return std::monostate{};
    }
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, Finalize>;

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, unsigned flags) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), flags, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw ErrorOf(db, code);
    }
    return statement;
}

}  // namespace

struct SqliteDatabase::Stop {
    Trouble trouble;  // Damage or CannotWrite
    std::string reason;
};

SqliteDatabase::SqliteDatabase(fs::path path, std::string label, SqliteTable table)
    : _path(std::move(path)), _label(std::move(label)), _table(std::move(table)) {
    RefuseUnusablePlace();
    std::optional<std::string> whyNotWritable = WhyNotWritable();
    if (!whyNotWritable) {
        std::optional<Stop> stop = TryOpen(Access::ReadWrite);
        if (stop && stop->trouble == Trouble::Damage) {
            const fs::path moved = Quarantine();
            engine::Log::Error(_label + ": " + Quoted(_path) + " is unreadable (" + stop->reason + "); moved it to " +
                               Quoted(moved) + " and started a fresh one");
            stop = TryOpen(Access::ReadWrite);
            if (stop && stop->trouble == Trouble::Damage)
                throw engine::Failure(_label + " " + Quoted(_path) +
                                      ": the fresh file is unreadable too: " + stop->reason);
        }
        if (!stop) return;
        whyNotWritable = Quoted(_path) + " cannot be written: " + stop->reason;
    }
    OpenReadOnly(std::move(*whyNotWritable));
}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::RefuseUnusablePlace() const {
    for (const fs::path& file : WithSidecars(_path)) {
        std::error_code ec;
        const fs::file_status status = fs::status(file, ec);
        if (!fs::exists(status)) continue;
        if (fs::is_directory(status))
            throw engine::Failure(_label + ": " + Quoted(file) +
                                  " is a directory, not a save file: remove or rename it");
        if (!fs::is_regular_file(status))
            throw engine::Failure(_label + ": " + Quoted(file) +
                                  " is not a regular file, so not a save file: remove or rename it");
        if (!MayAccess(file, R_OK))
            throw engine::Failure(_label + ": cannot read " + Quoted(file) + " (" + std::strerror(errno) +
                                  "): let the game read and write it");
    }
}

std::optional<std::string> SqliteDatabase::WhyNotWritable() const {
    const fs::path folder = _path.has_parent_path() ? _path.parent_path() : fs::path(".");
    // SQLite creates its -wal and -shm beside the file, so the folder must take new files too.
    if (!MayAccess(folder, W_OK))
        return "the save folder " + Quoted(folder) + " is not writable (" + std::strerror(errno) + ")" + kKeepProgress;
    for (const fs::path& file : WithSidecars(_path)) {
        std::error_code ec;
        if (fs::exists(file, ec) && !MayAccess(file, W_OK))
            return Quoted(file) + " is read-only (" + std::strerror(errno) + ")" + kKeepProgress;
    }
    return std::nullopt;
}

void SqliteDatabase::OpenReadOnly(std::string whyNotWritable) {
    _writable = false;
    _notSaved = std::move(whyNotWritable);
    std::error_code ec;
    if (!fs::exists(_path, ec)) return;
    const std::optional<Stop> stop = TryOpen(Access::ReadOnly);
    if (!stop) return;
    if (stop->trouble != Trouble::Damage)
        throw engine::Failure(_label + ": cannot read " + Quoted(_path) + ": " + stop->reason);
    // Moving it aside would be a write too; it stays for a session that can write to deal with.
    engine::Log::Error(_label + ": " + Quoted(_path) + " is unreadable (" + stop->reason +
                       "); it is left where it is, and the game starts from fresh values");
}

std::optional<SqliteDatabase::Stop> SqliteDatabase::TryOpen(Access access) {
    const bool readOnly = access == Access::ReadOnly;
    const std::string name = readOnly ? ReadOnlyUri(_path) : _path.string();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    try {
        Check(_connection, sqlite3_open_v2(name.c_str(), &_connection, flags, nullptr));
        sqlite3_extended_result_codes(_connection, 1);
        sqlite3_busy_timeout(_connection, kBusyTimeoutMs);
        sqlite3_limit(_connection, SQLITE_LIMIT_LENGTH, kLongestRowBytes);
        // Until the file is known to be ours, closing it must not fold its -wal into it (nor delete the -wal).
        sqlite3_db_config(_connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (Verify(access)) LoadRows();
        if (!readOnly) {
            // Only now that the whole file has been read: the switch to WAL is the first write to an old file.
            Rows("PRAGMA journal_mode = WAL");
            Rows("PRAGMA synchronous = FULL");
            _upsert = Prepare(_connection, _table.upsert, SQLITE_PREPARE_PERSISTENT);
            _remove = Prepare(_connection, _table.remove, SQLITE_PREPARE_PERSISTENT);
            sqlite3_db_config(_connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        }
        return std::nullopt;
    } catch (const Damaged& damaged) {
        Close();
        return Stop{Trouble::Damage, damaged.reason};
    } catch (const SqliteError& error) {
        // Closing also rolls back a creation cut short.
        Close();
        switch (TroubleOf(error.code)) {
            case Trouble::Damage:
                return Stop{Trouble::Damage, error.message};
            case Trouble::CannotWrite:
                return Stop{Trouble::CannotWrite, Explained(error)};
            case Trouble::CannotUse:
                break;
        }
        throw engine::Failure(_label + " " + Quoted(_path) + ": " + Explained(error));
    }
}

std::vector<std::string> SqliteDatabase::Rows(const std::string& sql) {
    std::vector<std::string> out;
    auto collect = [](void* sink, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(sink)->push_back(values[0] != nullptr ? values[0] : "");
        return 0;
    };
    Check(_connection, sqlite3_exec(_connection, sql.c_str(), collect, &out, nullptr));
    return out;
}

// True when the file holds our table; false for a new file opened read-only, which has none to read.
bool SqliteDatabase::Verify(Access access) {
    // Nothing is written before the file is known to be ours, so a foreign file is moved aside unchanged. The
    // full check, since the quick one misses rows out of key order, which lookups would then not find.
    const std::vector<std::string> check = Rows("PRAGMA integrity_check");
    if (check != std::vector<std::string>{"ok"})
        throw Damaged{"integrity check: " + (check.empty() ? std::string("no answer") : check.front())};
    const std::vector<std::string> applicationIds = Rows("PRAGMA application_id");
    if (applicationIds.size() != 1) throw Damaged{"no application id"};
    const std::string ours = std::to_string(kApplicationId);
    const std::vector<std::string> schema = Rows("SELECT ifnull(sql, '') FROM sqlite_schema");
    if (schema.empty() && (applicationIds[0] == "0" || applicationIds[0] == ours)) {
        // A new file, or one that never got past its creation: there is nothing in it to lose.
        if (access == Access::ReadOnly) return false;
        Rows("BEGIN IMMEDIATE; " + _table.create + "; PRAGMA application_id = " + ours + "; COMMIT");
    } else if (applicationIds[0] != ours) {
        throw Damaged{"not a Rankfire file: application id " + applicationIds[0]};
    } else if (schema != std::vector<std::string>{_table.create}) {
        throw Damaged{"unexpected tables"};
    }
    return true;
}

void SqliteDatabase::LoadRows() {
    const OwnedStatement select(Prepare(_connection, _table.selectAll, 0));
    std::map<std::string, SqliteColumns, std::less<>> rows;
    const int columns = sqlite3_column_count(select.get());
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) throw Damaged{"a key that is not a text"};
        SqliteValue key = ColumnValue(select.get(), 0);
        SqliteColumns values;
        for (int column = 1; column < columns; ++column) values.push_back(ColumnValue(select.get(), column));
        auto [it, inserted] = rows.try_emplace(std::get<std::string>(std::move(key)), std::move(values));
        if (!inserted) throw Damaged{"two rows under the key \"" + it->first + "\""};
    }
    if (code != SQLITE_DONE) throw ErrorOf(_connection, code);
    _rows = std::move(rows);
}

const SqliteColumns* SqliteDatabase::Find(std::string_view key) const {
    const auto it = _rows.find(key);
    return it == _rows.end() ? nullptr : &it->second;
}

void SqliteDatabase::Put(const std::string& key, SqliteColumns columns) {
    size_t bytes = key.size() + kRowOverheadBytes;
    for (const SqliteValue& value : columns)
        if (const auto* text = std::get_if<std::string>(&value)) bytes += text->size();
    if (bytes > static_cast<size_t>(kLongestRowBytes))
        throw engine::Failure(_label + ": cannot save the value under \"" + key + "\": " + std::to_string(bytes) +
                              " bytes, more than the " + std::to_string(kLongestRowBytes) + " a row may hold");
    _rows.insert_or_assign(key, std::move(columns));
    _unsaved.insert(key);
    Flush();
}

void SqliteDatabase::Delete(const std::string& key) {
    if (const auto it = _rows.find(key); it != _rows.end()) _rows.erase(it);
    _unsaved.insert(key);
    Flush();
}

void SqliteDatabase::Run(sqlite3_stmt* statement, const std::string& key, const SqliteColumns* columns) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    Bind(_connection, statement, 1, key);
    if (columns != nullptr)
        for (size_t i = 0; i < columns->size(); ++i)
            Bind(_connection, statement, static_cast<int>(i) + 2, (*columns)[i]);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        SqliteError error = ErrorOf(_connection, code);
        sqlite3_reset(statement);
        throw error;
    }
    sqlite3_reset(statement);
}

void SqliteDatabase::Flush() {
    if (!_writable || _unsaved.empty()) return;
    try {
        // One transaction: what was unsaved reaches the file whole or not at all.
        Rows("BEGIN IMMEDIATE");
        for (const std::string& key : _unsaved) {
            const auto row = _rows.find(key);
            if (row == _rows.end())
                Run(_remove, key, nullptr);
            else
                Run(_upsert, key, &row->second);
        }
        Rows("COMMIT");
    } catch (const SqliteError& error) {
        if (sqlite3_get_autocommit(_connection) == 0) sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!_notSaved)
            engine::Log::Error(_label + ": " + Quoted(_path) + " cannot be written: " + Explained(error) +
                               "; the game goes on with the values in memory and saves them with the next change");
        _notSaved = Quoted(_path) + " cannot be written: " + Explained(error);
        return;
    }
    _unsaved.clear();
    if (_notSaved) {
        engine::Log::Warning(_label + ": " + Quoted(_path) + " can be written again; everything is saved");
        _notSaved.reset();
    }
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
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_remove);
    _upsert = _remove = nullptr;
    if (_connection != nullptr) sqlite3_close_v2(_connection);
    _connection = nullptr;
}

}  // namespace platform
