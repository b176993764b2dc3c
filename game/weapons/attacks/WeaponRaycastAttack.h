#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

// Casts its own rays from the owner's model, optionally spread; any visitor counts, items included.
class WeaponRaycastAttack : public WeaponAttack {
public:
    uint32_t raycastIgnore = 0;  // layers the rays pass through
    float rayRange = 0.0f;
    int32_t hitAmount = 1;       // rays per attack
    bool spread = false;
    float spreadAmount = 0.2f;   // largest deviation per axis

    engine::Event<const engine::RaycastHit&> OnHitIsDesiredTarget;
    engine::Event<const engine::RaycastHit&> OnHitIsNotDesiredTarget;

    float GetAttackRange() const override { return rayRange; }
    bool TryPerformRaycastAttack();
    void ScanHit(const engine::RaycastHit& hit, bool& isEnemy);
    // A deviation drawn uniformly per axis from -value .. value.
    engine::Vector3 Spread(float value);

    virtual void Accept(IWeaponVisitor* weaponVisitor, const engine::RaycastHit& hit) = 0;

private:
    engine::Vector3 _bulletSpread = engine::Vector3::zero();
};

// The raycast attack's firing routine.
class WeaponRaycastAttackBaseBehaviour : public WeaponRaycastAttack {
public:
    void PerformAttack() override { RunFiringRoutine(); }

protected:
    engine::Task AttackEffect(float recovery) override;
};

}  // namespace game
