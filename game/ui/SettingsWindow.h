#pragma once
#include "engine/core/Component.h"

namespace game {

// The settings window: while its object is active the level stands still (time scale 0), as the window's own
// pause does, and it goes on at the time scale it had once the object is deactivated or gone. Open and Close
// switch the object.
class SettingsWindow : public engine::Component {
public:
    bool IsOpen() const { return _open; }
    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _open = false;
    float _timeScale = 1.0f;
};

}  // namespace game
