/*
 * Finds the hand mounts on a unit's model and swaps the weapon held there. Init fills the mounts
 * that SetWeapon reads, so it must run first unless they were set as fields.
 */
#include "game/weapons/WeaponContainer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "game/weapons/WeaponMarks.h"

namespace game {

void WeaponContainer::Init() {
    // Searching from the parent also finds marks on the container's siblings; without a parent,
    // the search starts at the container itself.
    engine::SceneObject* parent = GetSceneObject().GetParent();
    const engine::SceneObject& model = parent ? *parent : GetSceneObject();
    const WeaponModelMark* twoHanded = model.GetComponentInChildren<WeaponModelMark>();
    if (twoHanded == nullptr) return;
    weaponTwoHandedParent = &twoHanded->GetTransform();
    const WeaponHandPointMark* hand = model.GetComponentInChildren<WeaponHandPointMark>();
    if (hand == nullptr)
        throw engine::Failure("the model of " + GetName() + " has a WeaponModelMark but no WeaponHandPointMark");
    weaponParent = &hand->GetTransform();
}

// The new weapon must not be the one already held, since that one is destroyed first.
void WeaponContainer::SetWeapon(Weapon& newWeapon) {
    DisposeWeapon();
    _currentWeapon = &newWeapon;
    newWeapon.SetOwnerUnit(ownerUnit.Get());
    const bool oneHanded = newWeapon.GetWeaponStateType() == WeaponStateType::Melee;
    engine::Transform* mount = (oneHanded ? weaponParent : weaponTwoHandedParent).Get();
    engine::Transform& t = newWeapon.GetTransform();
    t.SetParent(mount, true);
    // The local pose is cleared after parenting, so that it is relative to the mount and the
    // weapon sits exactly on it.
    t.SetLocalPosition(engine::Vector3::zero());
    t.SetLocalRotation(engine::Quaternion::identity());
    OnWeaponChanged.Invoke(&newWeapon);
}

void WeaponContainer::DisposeWeapon() {
    if (Weapon* current = _currentWeapon.Get()) engine::World::Current().Destroy(&current->GetSceneObject());
}

RANKFIRE_COMPONENT(WeaponContainer) {
    t.Field("ownerUnit", &WeaponContainer::ownerUnit)
        .Field("weaponParent", &WeaponContainer::weaponParent)
        .Field("weaponTwoHandedParent", &WeaponContainer::weaponTwoHandedParent);
}

}  // namespace game
