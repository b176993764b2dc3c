#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/weapons/QRayContainer.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

enum class QRayAttackMode : int32_t { UseOnlyOneHitFromArray = 0, HandleAllHits = 1 };

// Attacks with the hits the owner's ray scanners stored; casts nothing itself. Only unit hit boxes count.
class WeaponQRayAttack : public WeaponAttack {
public:
    QRayAttackMode qRayAttackMode = QRayAttackMode::UseOnlyOneHitFromArray;

    // Finds the owner's scanners once the owner is known, at every enabling.
    void OnEnable() override { WhenOwnerKnown(); }
    void SetupQRay(game::Unit& unit);
    // False once the match is won or lost, without scanners, or when the first stored hit is no unit.
    bool TryPerformQRayAttack();
    bool ScanHit(const engine::RaycastHit& raycastHit, IWeaponVisitor*& hitable);

    virtual void Accept(IWeaponVisitor* weaponVisitor, const engine::RaycastHit& hit) = 0;

protected:
    void OnOwnerKnown(game::Unit& owner) override { SetupQRay(owner); }

    engine::Ref<QRayContainer> _qRayContainer;
};

// The scanner attack's firing routine.
class WeaponQRayAttackBaseBehaviour : public WeaponQRayAttack {
public:
    void PerformAttack() override { RunFiringRoutine(); }

protected:
    engine::Task AttackEffect(float recovery) override;
};

// Firearm hits carry the ray's hit point.
class WeaponFirearmsQRay : public WeaponQRayAttackBaseBehaviour {
public:
    void Accept(IWeaponVisitor* weaponVisitor, const engine::RaycastHit& hit) override;
};

// Flame hits burn the body, wherever the ray met it.
class WeaponFlamethrower : public WeaponQRayAttackBaseBehaviour {
public:
    void Accept(IWeaponVisitor* weaponVisitor, const engine::RaycastHit& hit) override;
};

}  // namespace game
