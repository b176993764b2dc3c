#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One SQLite file holding one table of ours; the plumbing the SQLite stores share.
//
// Opening checks the file before anything is written to it: a file that is damaged, not a database, or a
// database of something else is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal, -shm, -journal),
// one error line names both paths, and a fresh file starts at the original path, so a bad file costs the player
// their progress but never the game. Any other failure (the file cannot be opened, a later statement fails) is an
// engine::Failure carrying SQLite's message.
//
// Writes are durable when they return: WAL journal with synchronous=FULL, and every statement outside an
// explicit transaction is a transaction of its own.
class SqliteDatabase {
public:
    class Statement;

    // label names the store in log lines and failures ("save store"). createTable is the CREATE TABLE
    // statement of the one table; an existing file must hold exactly that table.
    SqliteDatabase(std::filesystem::path path, std::string label, std::string createTable);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // The statement for this SQL, prepared once and kept for the life of the database. Values go in through
    // Bind, never into the SQL text. One use of a given statement at a time.
    Statement Prepare(const std::string& sql);

    const std::filesystem::path& Path() const { return _path; }
    const std::string& Label() const { return _label; }

private:
    // Opens and checks the file: nullopt when it is usable, else why it is damaged or foreign.
    std::optional<std::string> TryOpen();
    std::filesystem::path Quarantine() const;
    void Close();
    [[noreturn]] void Fail(std::string_view context) const;

    std::filesystem::path _path;
    std::string _label;
    std::string _createTable;
    sqlite3* _db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

// A cached statement lent out for one use; it is reset and its bindings cleared when the use ends.
class SqliteDatabase::Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in the SQL ("?1").
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);

    // True when a row is ready to read, false when the statement is done.
    bool Step();
    // Steps to the end, for statements that return no rows.
    void Run();

    // The column's value, or nullopt when it holds another SQLite type (so a damaged value is seen, not
    // silently converted).
    std::optional<int64_t> ColumnInteger(int column) const;
    std::optional<std::string> ColumnText(int column) const;

private:
    friend class SqliteDatabase;
    Statement(const SqliteDatabase& db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}

    const SqliteDatabase& _db;
    sqlite3_stmt* _statement;
};

}  // namespace platform
