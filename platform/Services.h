#pragma once
#include "platform/AnalyticsService.h"
#include "platform/Haptics.h"
#include "platform/SaveStore.h"
#include "platform/SocialSdk.h"
#include "platform/StoredSettings.h"

namespace platform {

// Where the game reaches its platform services. The executable installs the real ones at launch, tests their
// doubles; nothing owns them here. Reaching a service that was never installed is a failure, not a silent
// stand-in.
class Services {
public:
    Services() = delete;

    static SaveStore& Saves();
    static StoredSettings& Settings();
    static platform::Analytics& Analytics();
    static SocialSdk& Social();
    static platform::Haptics& Haptics();

    static void InstallSaves(SaveStore* store);
    static void InstallSettings(StoredSettings* settings);
    static void InstallAnalytics(platform::Analytics* analytics);
    static void InstallSocial(SocialSdk* social);
    static void InstallHaptics(platform::Haptics* haptics);
};

}  // namespace platform
