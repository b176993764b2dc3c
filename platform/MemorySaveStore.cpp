/*
 * Logs the type mismatch here, which keeps the log header out of MemorySaveStore.h.
 */
#include "platform/MemorySaveStore.h"

#include "engine/core/Log.h"
#include "platform/SaveStoreMessages.h"

namespace platform {

void MemorySaveStore::ReportTypeMismatch(const std::string& key) { engine::Log::Error(TypeMismatchMessage(key)); }

}  // namespace platform
