#include "platform/Services.h"

#include "engine/core/Failure.h"

namespace platform {

namespace {
SaveStore* g_saves = nullptr;
StoredSettings* g_settings = nullptr;
}  // namespace

SaveStore& Services::Saves() {
    if (g_saves == nullptr) throw engine::NullReferenceError("No save store is installed.");
    return *g_saves;
}

StoredSettings& Services::Settings() {
    if (g_settings == nullptr) throw engine::NullReferenceError("No stored settings are installed.");
    return *g_settings;
}

void Services::InstallSaves(SaveStore* store) { g_saves = store; }
void Services::InstallSettings(StoredSettings* settings) { g_settings = settings; }

}  // namespace platform
