#pragma once
#include "engine/math/Vector3.h"
#include "game/weapons/attacks/OverlapSettings.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

// Hits whatever carries a visitor inside a box or sphere in front of the owner.
class WeaponOverlapAttack : public WeaponAttack {
public:
    OverlapSettings overlapSettings;

    // Begins only with some collider on the search layer inside the volume (not necessarily a target).
    bool CanPerformAttack() override;
    float GetAttackRange() const override;
    void OnSetup() override { WhenOwnerKnown(); }
    void SetupOverlap(game::Unit& unit);
    // Queries again (targets may have left during the wind-up) and visits each collider found on its own.
    void TryPerformOverlapAttack();
    void SearchForTargets() { OverlapExt::PerformOverlap(overlapSettings); }
    engine::Vector3 GetOverlapOffset() const { return overlapSettings.positionOffset; }
    engine::Vector3 GetOverlapBoxSize() const { return overlapSettings.boxSize; }
    float GetOverlapSphereSize() const { return overlapSettings.sphereRadius; }

    virtual void Accept(IWeaponVisitor* weaponVisitor) = 0;

protected:
    void OnOwnerKnown(game::Unit& owner) override { SetupOverlap(owner); }
};

// The overlap attack's firing routine: it always waits the recovery and reports its end.
class WeaponOverlapAttackBaseBehaviour : public WeaponOverlapAttack {
public:
    void PerformAttack() override { RunFiringRoutine(); }

protected:
    engine::Task AttackEffect(float recovery) override;
};

class WeaponMeleeOverlap : public WeaponOverlapAttackBaseBehaviour {
public:
    void Accept(IWeaponVisitor* weaponVisitor) override;
};

}  // namespace game
