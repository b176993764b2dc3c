#pragma once
#include "game/frame/TarnCache.h"

namespace game {

// A system base with the same three enable hooks as MonoInstallable.
class TarnCacheInstallable : public TarnCache {
public:
    void OnEnable() final {
        OnPreEnable();
        if (!installed) {
            OnFirstEnable();
            installed = true;
        }
        OnLateEnable();
    }

    bool installed = false;

protected:
    virtual void OnPreEnable() {}
    virtual void OnLateEnable() {}
    virtual void OnFirstEnable() = 0;
};

}  // namespace game
