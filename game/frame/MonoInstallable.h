#pragma once
#include "game/frame/SmartScript.h"

namespace game {

// Splits enabling into three ordered hooks: before, on the first enabling only, after. A failure in the
// first-enable hook leaves the component uninstalled, so the next enabling tries again.
class MonoInstallable : public SmartScript {
public:
    void OnEnable() final {
        OnPreEnable();
        if (!_installed) {
            OnFirstEnable();
            _installed = true;
        }
        OnLateEnable();
    }
    bool IsInstalled() const { return _installed; }

protected:
    virtual void OnPreEnable() {}
    virtual void OnLateEnable() {}
    virtual void OnFirstEnable() = 0;

private:
    bool _installed = false;
};

}  // namespace game
