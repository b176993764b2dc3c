#pragma once
#include "game/weapons/hits/IWeaponVisitor.h"
#include "game/weapons/hits/UnitHitBox.h"

namespace game {

// A unit's hit box: every family damages the unit; firearms mark where the ray met the body.
class UnitHitBoxWeaponVisitor final : public UnitHitBox, public IWeaponVisitor {
public:
    void OnSetup() override {}
    void Visit(game::Unit& sender, WeaponMeleeOverlap& weapon) override;
    void Visit(game::Unit& sender, WeaponFirearmsQRay& weapon, const engine::RaycastHit& hit) override;
    void Visit(const ProjectileVariant& projectile) override;
    void Visit(game::Unit& sender, WeaponFlamethrower& weapon) override;
};

}  // namespace game
