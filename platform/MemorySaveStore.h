/*
 * Keeps saved values and settings in maps that last as long as the object. The save store tags
 * each value with its type through a variant, and its three loads share one template that checks
 * the tag; the settings hold integers only and need no check.
 */
#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/SaveStore.h"
#include "platform/StoredSettings.h"

namespace platform {

// In-memory stores for unit tests: the same typed behaviour as the files, nothing on disk.
class MemorySaveStore final : public SaveStore {
public:
    // Assigning replaces the type along with the value: a key saved as an int and then as a string
    // holds just the string.
    void SaveInt(const std::string& key, int32_t value) override { _values[key] = value; }
    void SaveString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void SaveBoolMap(const std::string& key, const BoolMap& value) override { _values[key] = value; }

    int32_t LoadInt(const std::string& key, int32_t defaultValue) override { return Load(key, defaultValue); }
    std::string LoadString(const std::string& key, const std::string& defaultValue) override {
        return Load(key, defaultValue);
    }
    BoolMap LoadBoolMap(const std::string& key, const BoolMap& defaultValue) override {
        return Load(key, defaultValue);
    }

    bool HasKey(const std::string& key) override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override { _values.erase(key); }

private:
    // T comes from the default passed in and must be exactly one of the variant's types, or get_if
    // does not compile.
    template <typename T>
    T Load(const std::string& key, const T& defaultValue) const {
        auto it = _values.find(key);
        if (it == _values.end()) return defaultValue;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        // The stored value stays, so a later load with the right type still finds it.
        ReportTypeMismatch(key);
        return defaultValue;
    }
    static void ReportTypeMismatch(const std::string& key);

    std::map<std::string, std::variant<int32_t, std::string, BoolMap>> _values;
};

class MemoryStoredSettings final : public StoredSettings {
public:
    void SetInt(const std::string& key, int32_t value) override { _values[key] = value; }
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) override {
        auto it = _values.find(key);
        return it == _values.end() ? defaultValue : it->second;
    }
    bool HasKey(const std::string& key) override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override { _values.erase(key); }

private:
    std::map<std::string, int32_t> _values;
};

}  // namespace platform
