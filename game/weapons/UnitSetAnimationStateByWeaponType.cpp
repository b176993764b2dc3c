/*
 * Matches the hand placement of a unit's model to its weapon. Each weapon change reaches
 * DecideState, which finds the model's hand holder again and then sets its targets and permission
 * by the weapon's state type.
 */
#include "game/weapons/UnitSetAnimationStateByWeaponType.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

void UnitSetAnimationStateByWeaponType::OnEnable() {
    WeaponContainer* container = weaponContainer.Get();
    if (container == nullptr) return;
    _onChanged.Bind(*container, container->OnWeaponChanged, this, [this](Weapon* weapon) { DecideState(weapon); });
}

void UnitSetAnimationStateByWeaponType::DecideState(Weapon* weapon) {
    // Looked up at every change: the model may have been swapped since the last one.
    const engine::Transform* root = modelRoot.Get();
    _kinematicHolder = root ? root->GetSceneObject().GetComponentInChildren<HandsInverseKinematicHolder>() : nullptr;
    HandsInverseKinematicHolder* holder = _kinematicHolder.Get();
    // The holder reference is already refreshed here, so KinematicHolder is current even when the
    // weapon is null; the holder's own settings then stay as they were.
    if (holder == nullptr || weapon == nullptr) return;
    switch (weapon->GetWeaponStateType()) {
        case WeaponStateType::Handed: {
            const WeaponSettings& settings = weapon->weaponSettings;
            // Targets go in before the permission, so the hands are not allowed onto the previous
            // weapon's grips.
            holder->SetTargets(settings.leftHandAnchor.Get(), settings.rightHandAnchor.Get());
            holder->allowKinematic = true;
            return;
        }
        case WeaponStateType::Melee:
            // Only the permission is withdrawn; the old targets stay stored.
            holder->allowKinematic = false;
            return;
    }
}

RANKFIRE_COMPONENT(UnitSetAnimationStateByWeaponType) {
    t.Field("modelRoot", &UnitSetAnimationStateByWeaponType::modelRoot)
        .Field("weaponContainer", &UnitSetAnimationStateByWeaponType::weaponContainer);
}

}  // namespace game
