#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/weapons/QRayContainer.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/evolution/TriggerZone.h"

namespace game {

// Gives each adopted weapon its aiming zone, whose scanners become the unit's eyes.
class UnitInstallTriggerZoneWeapon : public engine::Component {
public:
    engine::Ref<UnitWeaponAttack> unitWeaponAttack;  // the scanners' search layer and check interval
    engine::Ref<WeaponContainer> weaponContainer;
    engine::Ref<UnitTriggerZoneViewModel> viewModel;
    engine::Ref<QRayContainer> qRayContainer;
    float _raysLengthFactor = 1.0f;

    engine::Event<TriggerZoneModel*> OnZoneInstalled;

    void OnEnable() override;
    void OnDisable() override { _onWeaponChanged.Reset(); }

    // A weapon without a zone template keeps the zone and scanners there are.
    void InstallTrigger(Weapon& newWeapon);
    // The zone's scanners into the unit's container; none found leaves the container as it was.
    void TryGetQRays();

private:
    engine::Subscription _onWeaponChanged;
};

}  // namespace game
