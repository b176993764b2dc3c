#pragma once
#include <functional>

namespace platform {

// The social network's SDK as the game uses it: initialise once at launch, report app activations.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once the SDK is ready (it may be at once); onVisibilityChanged(shown) whenever the
    // SDK's own interface covers or uncovers the game, so the game can pause. Either may be empty.
    virtual void Initialize(std::function<void()> onInitComplete,
                            std::function<void(bool shown)> onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
