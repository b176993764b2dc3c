#pragma once
#include "platform/JsonLinesWriter.h"
#include "platform/SocialSdk.h"

namespace platform {

// The SDK for builds without a network: ready at once, never shows anything. Its calls go to the event log
// ("social_initialize", "social_activate_app") next to the analytics.
class OfflineSocialSdk final : public SocialSdk {
public:
    explicit OfflineSocialSdk(JsonLinesWriter& events) : _events(events) {}

    bool IsInitialized() const override { return _initialized; }
    // Calls onInitComplete before returning.
    void Initialize(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibilityChanged) override;
    void ActivateApp() override;

    int ActivateAppCalls() const { return _activateAppCalls; }

private:
    JsonLinesWriter& _events;
    std::function<void(bool)> _onVisibilityChanged;  // kept as a real SDK would; offline nothing is ever shown
    bool _initialized = false;
    int _activateAppCalls = 0;
};

}  // namespace platform
