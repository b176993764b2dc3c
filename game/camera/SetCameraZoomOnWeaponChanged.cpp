/*
 * Listens for weapon changes while enabled and passes the new weapon's preset to the registered
 * CameraZoom. The container must be set before enabling, since it is dereferenced there.
 */
#include "game/camera/SetCameraZoomOnWeaponChanged.h"

#include "engine/content/TypeRegistry.h"
#include "game/camera/CameraZoom.h"
#include "game/frame/Refs.h"

namespace game {

void SetCameraZoomOnWeaponChanged::OnEnable() {
    _onWeaponChanged.Bind(*weaponContainer, weaponContainer->OnWeaponChanged, this,
                          [this](Weapon* weapon) { SetCameraZoom(*weapon); });
}

void SetCameraZoomOnWeaponChanged::SetCameraZoom(Weapon& weapon) {
    // Looked up at each change instead of being kept, so the zoom registered at that moment is
    // used.
    CameraZoom& zoom = *Refs::GetNotNull<CameraZoom>();
    zoom.SetSpeed(speed);
    zoom.SetZoom(weapon.Preset().cameraDistance, weapon.Preset().cameraOffsetY);
}

RANKFIRE_COMPONENT(SetCameraZoomOnWeaponChanged) {
    t.Field("weaponContainer", &SetCameraZoomOnWeaponChanged::weaponContainer).Field("speed", &SetCameraZoomOnWeaponChanged::speed);
}

}  // namespace game
