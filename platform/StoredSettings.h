#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The engine's small store of integers under string keys (money lives here), in a file of its own.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    // 0 (or the given default) for an absent key.
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace platform
