#pragma once
#include "engine/physics/RaycastHit.h"
#include "game/weapons/hits/ProjectileType.h"

namespace game {

class Unit;
class WeaponMeleeOverlap;
class WeaponFirearmsQRay;
class WeaponProjectileAttack;
class WeaponFlamethrower;

// What weapons hit: the attack's own class picks the overload, the target decides what happens.
class IWeaponVisitor {
public:
    virtual ~IWeaponVisitor() = default;
    virtual void Visit(Unit& sender, WeaponMeleeOverlap& weapon) = 0;
    virtual void Visit(Unit& sender, WeaponFirearmsQRay& weapon, const engine::RaycastHit& hit) = 0;
    virtual void Visit(Unit& sender, WeaponProjectileAttack& weapon, ProjectileType projectileType) = 0;
    virtual void Visit(Unit& sender, WeaponFlamethrower& weapon) = 0;
};

}  // namespace game
