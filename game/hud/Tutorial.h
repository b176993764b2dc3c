#pragma once
#include "game/ui/ButtonListener.h"

namespace game {

// The start overlay: its first tap starts the level, and the overlay is gone for the rest of the scene.
// The skin shop locks it while its window is open; a locked overlay ignores taps, so that a tap meant for
// that window never starts the level behind it.
class Tutorial : public ButtonListener {
public:
    void OnClick() override;

    bool IsLocked() const { return _isLocked; }
    void SetLocked(bool locked) { _isLocked = locked; }

private:
    bool _isLocked = false;
};

}  // namespace game
