#pragma once
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/units/UnitAttack.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

// Makes an armed unit's weapon fire: every checkForAttackDelay it starts an attack when the weapon can and
// the match is still on. Stops for good when the unit dies.
class UnitWeaponAttack final : public UnitAttack, public ITarnRun {
public:
    engine::Ref<WeaponContainer> weaponContainer;

    Weapon* CurrentWeapon() const { return weaponContainer ? weaponContainer->GetWeapon() : nullptr; }
    // The current weapon's preset; nullptr without a weapon or without a preset.
    const WeaponPreset* CurrentPreset() const;
    bool CanPerformAttack() const;
    void OnSetup() override;
    void Run() override;
    // The timer step of Run: true when a check is due (the remainder is dropped).
    bool IsCheckForAttackMoment();
    void DisableComponent();

private:
    float _timer = 0.0f;
    engine::Ref<GameStateMachine> _stateMachine;
};

}  // namespace game
