#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/units/Unit.h"
#include "game/weapons/Weapon.h"

namespace game {

// The one weapon a unit holds, mounted in one hand or both.
class WeaponContainer : public engine::Component {
public:
    engine::Ref<game::Unit> ownerUnit;
    engine::Ref<engine::Transform> weaponParent;           // one-hand mount, for Melee weapons
    engine::Ref<engine::Transform> weaponTwoHandedParent;  // two-hand mount, for Handed weapons
    engine::Event<Weapon*> OnWeaponChanged;  // after the owner is assigned and the weapon mounted

    void Awake() override { Init(); }
    // Finds the mounts on the model; a model without a WeaponModelMark leaves them as they were.
    void Init();
    // Destroys the weapon held, then mounts and announces the new one.
    void SetWeapon(Weapon& newWeapon);
    // The reference stays; a destroyed weapon counts as absent.
    void DisposeWeapon();

    Weapon* GetWeapon() const { return _currentWeapon.Get(); }
    // A weapon was held and has gone since (put away for the dance, or at the unit's death).
    bool WeaponWasPutAway() const { return _currentWeapon.Raw() != nullptr && !_currentWeapon; }
    engine::Transform* GetWeaponRoot() const { return weaponParent.Get(); }
    game::Unit* GetOwnerUnit() const { return ownerUnit.Get(); }

private:
    engine::Ref<Weapon> _currentWeapon;
};

}  // namespace game
