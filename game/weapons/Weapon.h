#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/frame/MonoInstallable.h"
#include "game/units/Unit.h"
#include "game/weapons/WeaponManualSetup.h"
#include "game/weapons/WeaponPreset.h"

namespace game {

struct WeaponSettings {
    engine::Ref<WeaponPreset> weaponPreset;
    engine::Ref<WeaponManualSetup> weaponManualSetup;
    // Where the unit's hands grip the weapon.
    engine::Ref<engine::Transform> leftHandAnchor;
    engine::Ref<engine::Transform> rightHandAnchor;
};

// The root of a weapon: its settings and parts, and the unit holding it.
class Weapon : public MonoInstallable {
public:
    engine::Event<game::Unit*> OnOwnerUnitInstalled;  // on every assignment, also of the same unit
    WeaponSettings weaponSettings;
    engine::Ref<WeaponAudio> weaponAudio;
    engine::Ref<WeaponAttack> weaponAttack;
    engine::Ref<WeaponAnimator> weaponAnimator;
    engine::Ref<WeaponAmmunition> weaponAmmunition;

    game::Unit* OwnerUnit() const { return _unit.Get(); }
    void SetOwnerUnit(game::Unit* unit) {
        _unit = unit;
        OnOwnerUnitInstalled.Invoke(unit);
    }
    WeaponStateType GetWeaponStateType() const { return weaponSettings.weaponPreset->weaponStateType; }
    int32_t GetAmmoID() const;
    WeaponPreset& Preset() const { return *weaponSettings.weaponPreset; }

protected:
    void OnFirstEnable() override;

private:
    engine::Ref<game::Unit> _unit;
};

}  // namespace game
