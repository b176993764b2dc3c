#pragma once
#include <filesystem>

#include "platform/SqliteDatabase.h"
#include "platform/StoredSettings.h"

namespace platform {

// The stored settings on a SQLite file of their own, apart from the saves so either can be lost alone.
class SqliteStoredSettings final : public StoredSettings {
public:
    static constexpr const char* kFileName = "settings.db";

    explicit SqliteStoredSettings(const std::filesystem::path& file);

    void SetInt(const std::string& key, int32_t value) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;

    const std::filesystem::path& Path() const { return _db.Path(); }
    // Whether the writes reach the file.
    const SqliteDatabase& Database() const { return _db; }

private:
    SqliteDatabase _db;
};

}  // namespace platform
