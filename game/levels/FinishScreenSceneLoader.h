#pragma once
#include "game/ui/ButtonListener.h"

namespace game {

// A finish window's way out of the level: its button, or with _isButton off any release of the primary pointer
// anywhere on the screen. Takes one click. When the reward was claimed on this screen, the release that ended the
// claim is let go once, so that claiming does not also leave the scene.
class FinishScreenSceneLoader : public ButtonListener {
public:
    // False: the whole screen acts as the button.
    bool _isButton = false;

    // True once a click has been taken.
    bool Was() const { return _was; }

    void Update() override;
    void OnClick() override;

protected:
    virtual void LoadScene() = 0;

private:
    void SceneReload();
    static bool PrimaryPointerReleased();

    bool _was = false;
    bool _isClaimClickMissed = false;
};

}  // namespace game
