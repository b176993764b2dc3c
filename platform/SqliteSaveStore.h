#pragma once
#include <filesystem>
#include <optional>

#include "platform/SaveStore.h"
#include "platform/SqliteDatabase.h"

namespace platform {

// The save store on one SQLite file: one row per key with its type and value; maps are kept as JSON text.
// What the file does when it is damaged, read-only or full is SqliteDatabase's.
class SqliteSaveStore final : public SaveStore {
public:
    static constexpr const char* kFileName = "saves.db";

    explicit SqliteSaveStore(const std::filesystem::path& file);

    void SaveInt(const std::string& key, int32_t value) override;
    void SaveString(const std::string& key, const std::string& value) override;
    void SaveBoolMap(const std::string& key, const BoolMap& value) override;

    int32_t LoadInt(const std::string& key, int32_t defaultValue) override;
    std::string LoadString(const std::string& key, const std::string& defaultValue) override;
    BoolMap LoadBoolMap(const std::string& key, const BoolMap& defaultValue) override;

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;

    const std::filesystem::path& Path() const { return _db.Path(); }
    // Whether the writes reach the file.
    const SqliteDatabase& Database() const { return _db; }

private:
    struct Row {
        std::string type;
        std::optional<int64_t> integer;   // set when the value is stored as an integer
        std::optional<std::string> text;  // set when the value is stored as text
    };
    std::optional<Row> Find(const std::string& key) const;
    // The row under the key when it holds the type asked for; otherwise the error line for a mismatch.
    std::optional<Row> FindTyped(const std::string& key, std::string_view type) const;

    SqliteDatabase _db;
};

}  // namespace platform
