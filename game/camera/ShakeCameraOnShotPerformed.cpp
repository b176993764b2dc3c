/*
 * Turns each performed attack into a shake request on the registered CameraShaker, provided that
 * the weapon has a profile and an owner of the right kind.
 */
#include "game/camera/ShakeCameraOnShotPerformed.h"

#include "engine/content/TypeRegistry.h"
#include "game/frame/Refs.h"

namespace game {

void ShakeCameraOnShotBase::OnEnable() {
    _onPerformed.Bind(*weaponAttack, weaponAttack->OnAttackPerformed, this, [this] { ShakeCamera(); });
}

CameraShaker& ShakeCameraOnShotBase::GetCameraShaker() {
    // Looked up at the first shake that passes the tests, so an enemy's weapon does not need a
    // registered shaker.
    if (!_cameraShaker) _cameraShaker = Refs::GetNotNull<CameraShaker>();
    return *_cameraShaker;
}

void ShakeCameraOnShotBase::ShakeCamera() {
    const Weapon* weapon = weaponAttack->GetWeapon();
    if (weapon == nullptr) return;
    ShakeProfile* profile = weapon->Preset().shakeProfile.Get();
    const game::Unit* owner = weapon->OwnerUnit();
    // The kind is tested per attack, so a change of owner takes effect without binding again.
    if (profile == nullptr || owner == nullptr || !OwnerIsOfKind(*owner)) return;
    GetCameraShaker().Shake(profile);
}

RANKFIRE_ABSTRACT(ShakeCameraOnShotBase) { t.Field("weaponAttack", &ShakeCameraOnShotBase::weaponAttack); }
RANKFIRE_COMPONENT(ShakePlayerCameraOnAttack) { t.Base<ShakeCameraOnShotBase>(); }

}  // namespace game
