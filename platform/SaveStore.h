#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace platform {

using BoolMap = std::map<std::string, bool>;

// Typed values under string keys. A key holds one value of one type; reading it as another type counts as
// absent (the default comes back and an error line names the key). A write reads back at once; it is durable
// when it returns unless the store cannot write its file, which it then says (and never as a failure of the
// write).
class SaveStore {
public:
    virtual ~SaveStore() = default;

    virtual void SaveInt(const std::string& key, int32_t value) = 0;
    virtual void SaveString(const std::string& key, const std::string& value) = 0;
    virtual void SaveBoolMap(const std::string& key, const BoolMap& value) = 0;

    virtual int32_t LoadInt(const std::string& key, int32_t defaultValue) = 0;
    virtual std::string LoadString(const std::string& key, const std::string& defaultValue) = 0;
    virtual BoolMap LoadBoolMap(const std::string& key, const BoolMap& defaultValue) = 0;

    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace platform
