#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/camera/CameraShaker.h"
#include "game/units/Unit.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

// What every kind shares: a shake per effective attack of the weapon, when its owner is of the kind.
class ShakeCameraOnShotBase : public engine::Component {
public:
    engine::Ref<WeaponAttack> weaponAttack;

    void OnEnable() override;
    void OnDisable() override { _onPerformed.Reset(); }
    void ShakeCamera();
    CameraShaker& GetCameraShaker();

protected:
    ShakeCameraOnShotBase() = default;
    virtual bool OwnerIsOfKind(const game::Unit& owner) const = 0;

private:
    engine::Ref<CameraShaker> _cameraShaker;
    engine::Subscription _onPerformed;
};

template <typename T>
class ShakeCameraOnShotPerformed : public ShakeCameraOnShotBase {
protected:
    bool OwnerIsOfKind(const game::Unit& owner) const override { return dynamic_cast<const T*>(&owner) != nullptr; }
};

// The player's weapons shake the camera; enemies' weapons from the same template do not.
class ShakePlayerCameraOnAttack final : public ShakeCameraOnShotPerformed<PlayerUnit> {};

}  // namespace game
