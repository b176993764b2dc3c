#include "platform/MemorySaveStore.h"

#include "engine/core/Log.h"

namespace platform {

void MemorySaveStore::ReportTypeMismatch(const std::string& key) {
    engine::Log::Error("save store: the value under \"" + key + "\" has another type; the default is used");
}

}  // namespace platform
