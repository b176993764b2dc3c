#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/units/UnitAttack.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/evolution/UnitWeaponEvolution.h"

namespace game {

// Every kill the unit is credited with raises its weapon by one available rank, while enabled.
class UnitEvolveWeaponOnKill : public engine::Component {
public:
    engine::Ref<UnitAttack> unitAttack;
    engine::Ref<WeaponContainer> weaponContainer;

    UnitWeaponEvolution& WeaponEvolution() const { return *UnitWeaponEvolution::Instance(); }
    void EvolveWeapon() { WeaponEvolution().EvolveWeapon(*weaponContainer); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _onKill;
};

}  // namespace game
