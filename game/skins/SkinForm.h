#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/frame/SmartScript.h"
#include "game/skins/SkinInstaller.h"
#include "game/skins/SkinType.h"
#include "game/ui/QButton.h"

namespace game {

// One cell of the skin shop: shows its skin locked or owned, and selects it on a tap once owned.
class SkinForm : public SmartScript {
public:
    static constexpr float kSelectFadeDelay = 0.05f;  // seconds of real time

    engine::Ref<SkinType> _attachedSkin;
    engine::Ref<QButton> _clickArea;
    engine::Ref<engine::SceneObject> _showOnSelected;  // the selection frame
    engine::Ref<engine::Image> _locker;                // its animations play when the skin is bought
    engine::Ref<engine::Image> _skinImage;
    engine::Ref<engine::Image> _lockedSkinImage;  // the picture under the lock
    float _activeIconAlpha = 1.0f;
    float _inactiveIconAlpha = 1.0f;
    engine::Ref<SkinInstaller> _skinInstaller;  // the scene's, found when enabled; may be absent

    bool IsDiscovered() const;
    int Cost() const { return _attachedSkin->cost; }

    // Shows the skin's picture and lock state; the cell of the selected skin selects itself, which installs its
    // model again.
    void OnEnable() override;
    void OnDisable() override { _clicked.Reset(); }

    // Buying: the lock goes, the skin is stored as owned, its cost leaves the money, the publisher hears of it,
    // and the skin becomes the selected one.
    void Unlock();
    // A locked skin ignores it; an owned one becomes the only selected cell of the scene.
    void TrySelectSkin();
    void Select();
    void Deselect();

private:
    engine::Subscription _clicked;
    engine::Tween _selectFade;
};

}  // namespace game
