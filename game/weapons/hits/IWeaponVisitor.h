#pragma once
#include "engine/physics/RaycastHit.h"
#include "game/weapons/hits/ProjectileType.h"

namespace game {

class Unit;
class WeaponMeleeOverlap;
class WeaponFirearmsQRay;
class ProjectileVariant;
class WeaponFlamethrower;

// What weapons hit: the attack's own class picks the overload, the target decides what happens.
class IWeaponVisitor {
public:
    virtual ~IWeaponVisitor() = default;
    virtual void Visit(Unit& sender, WeaponMeleeOverlap& weapon) = 0;
    virtual void Visit(Unit& sender, WeaponFirearmsQRay& weapon, const engine::RaycastHit& hit) = 0;
    // A projectile visits on its own: it carries its sender (none once gone), its damage and its type.
    virtual void Visit(const ProjectileVariant& projectile) = 0;
    virtual void Visit(Unit& sender, WeaponFlamethrower& weapon) = 0;
};

}  // namespace game
