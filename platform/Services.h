#pragma once
#include "platform/SaveStore.h"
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

    static void InstallSaves(SaveStore* store);
    static void InstallSettings(StoredSettings* settings);
};

}  // namespace platform
