#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A column as SQLite holds it: an integer, a text, or nothing the stores read (NULL, a real, a blob).
using SqliteValue = std::variant<std::monostate, int64_t, std::string>;
// The columns of a row after its key.
using SqliteColumns = std::vector<SqliteValue>;

// The SQL of a store's one table: ?1 is the key, ?2 and on are the columns in the order selectAll reads them.
struct SqliteTable {
    std::string create;     // an existing file must hold exactly this table
    std::string selectAll;  // every row: the key, then the columns
    std::string upsert;
    std::string remove;
};

// One SQLite file holding one key-value table of ours, kept whole in memory: reads never reach the disk, and
// every write is tried on the file before it returns.
//
// Opening checks the file before anything is written to it. A file that cannot be verified as ours (damaged, not
// a database, a database of something else, one SQLite cannot read) is renamed to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal, -shm, -journal), one error line names both paths, and a fresh
// file starts at the original path, so a bad file costs the player their progress but never the game. What is
// wrong with the place rather than the file is never taken for damage: a directory in the way, or a file the game
// may not read, is an engine::Failure saying what to do; a file that cannot be written from the start (it or its
// folder read-only, the disk full) is read as it is and the session plays on without saving (Writable() false).
//
// A write that fails (a full disk, a lock held by another program) does not fail the caller: the value stays in
// memory and is read back, one error line says why saving stopped, and every later write tries again with all
// that is still unsaved. Writes are durable when they reach the file: WAL journal with synchronous=FULL.
class SqliteDatabase {
public:
    // SQLite refuses to read a longer row, so no file can make it hold more in memory; writes are kept below it.
    static constexpr int kLongestRowBytes = 1 << 20;

    // label names the store in log lines and failures ("save store").
    SqliteDatabase(std::filesystem::path path, std::string label, SqliteTable table);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // The columns under the key, nullptr when there is no row.
    const SqliteColumns* Find(std::string_view key) const;
    // Sets (or deletes) the row, then writes every row not yet in the file. An engine::Failure, with nothing
    // changed, only for a row too long to store.
    void Put(const std::string& key, SqliteColumns columns);
    void Delete(const std::string& key);

    // False when the file could not be written from the start: nothing of this session reaches it.
    bool Writable() const { return _writable; }
    // Why what was written lately is not in the file, with what the player can do about it; nullopt when all of
    // it is.
    const std::optional<std::string>& NotSaved() const { return _notSaved; }

    const std::filesystem::path& Path() const { return _path; }
    const std::string& Label() const { return _label; }

private:
    struct Stop;
    enum class Access { ReadWrite, ReadOnly };

    void RefuseUnusablePlace() const;
    std::optional<std::string> WhyNotWritable() const;
    void OpenReadOnly(std::string whyNotWritable);
    // Opens, checks and reads the file: nullopt when it is usable, else why not.
    std::optional<Stop> TryOpen(Access access);
    // Runs the SQL and returns the first column of each row.
    std::vector<std::string> Rows(const std::string& sql);
    bool Verify(Access access);
    void LoadRows();
    void Run(sqlite3_stmt* statement, const std::string& key, const SqliteColumns* columns);
    void Flush();
    std::filesystem::path Quarantine() const;
    void Close();

    std::filesystem::path _path;
    std::string _label;
    SqliteTable _table;
    sqlite3* _connection = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::map<std::string, SqliteColumns, std::less<>> _rows;
    std::set<std::string, std::less<>> _unsaved;  // keys whose row (or its absence) is not in the file yet
    bool _writable = true;
    std::optional<std::string> _notSaved;
};

}  // namespace platform
