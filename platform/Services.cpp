/*
 * Holds one global pointer per service and hands it out as a reference after a null check. Install
 * calls must come before the first use, and the installed object must outlive its last one, since
 * only the pointer is kept.
 */
#include "platform/Services.h"

#include "engine/core/Failure.h"

namespace platform {

namespace {
SaveStore* g_saves = nullptr;
StoredSettings* g_settings = nullptr;
Analytics* g_analytics = nullptr;
SocialSdk* g_social = nullptr;
Haptics* g_haptics = nullptr;

template <typename T>
T& Installed(T* service, const char* missing) {
    if (service == nullptr) throw engine::NullReferenceError(missing);
    return *service;
}
}  // namespace

SaveStore& Services::Saves() { return Installed(g_saves, "No save store is installed."); }
StoredSettings& Services::Settings() { return Installed(g_settings, "No stored settings are installed."); }
Analytics& Services::Analytics() { return Installed(g_analytics, "No analytics are installed."); }
SocialSdk& Services::Social() { return Installed(g_social, "No social SDK is installed."); }
Haptics& Services::Haptics() { return Installed(g_haptics, "No haptics are installed."); }

// Installing null takes the service out again, and the next access throws.
void Services::InstallSaves(SaveStore* store) { g_saves = store; }
void Services::InstallSettings(StoredSettings* settings) { g_settings = settings; }
// Inside the class, Analytics names the accessor, so the type needs its namespace; Haptics is the
// same.
void Services::InstallAnalytics(platform::Analytics* analytics) { g_analytics = analytics; }
void Services::InstallSocial(SocialSdk* social) { g_social = social; }
void Services::InstallHaptics(platform::Haptics* haptics) { g_haptics = haptics; }

}  // namespace platform
