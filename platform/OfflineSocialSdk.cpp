/*
 * Logs each call as an event and completes initialisation on the spot.
 */
#include "platform/OfflineSocialSdk.h"

namespace platform {

void OfflineSocialSdk::Initialize(std::function<void()> onInitComplete,
                                  std::function<void(bool shown)> onVisibilityChanged) {
    _onVisibilityChanged = std::move(onVisibilityChanged);
    _events.Write("social_initialize");
    // Set before the callback runs, so code inside it already sees IsInitialized as true.
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

void OfflineSocialSdk::ActivateApp() {
    ++_activateAppCalls;
    _events.Write("social_activate_app", {{"call", _activateAppCalls}});
}

}  // namespace platform
