#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

// Zooms the camera to each adopted weapon's distance and height.
class SetCameraZoomOnWeaponChanged : public engine::Component {
public:
    engine::Ref<WeaponContainer> weaponContainer;
    float speed = 1.0f;

    void OnEnable() override;
    void OnDisable() override { _onWeaponChanged.Reset(); }
    void SetCameraZoom(Weapon& weapon);

private:
    engine::Subscription _onWeaponChanged;
};

}  // namespace game
