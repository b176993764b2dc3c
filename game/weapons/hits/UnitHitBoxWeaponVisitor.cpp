/*
 * Turns each weapon visit into damage and a decal on the unit through the UnitHitBox helpers, with
 * a multiplier of 1 where they take one.
 */
#include "game/weapons/hits/UnitHitBoxWeaponVisitor.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/attacks/WeaponOverlapAttack.h"
#include "game/weapons/attacks/WeaponQRayAttack.h"
#include "game/weapons/hits/ProjectileVariant.h"

namespace game {

void UnitHitBoxWeaponVisitor::Visit(game::Unit& sender, WeaponMeleeOverlap& weapon) {
    DefaultOverlapVisit(sender, weapon, 1);
}

void UnitHitBoxWeaponVisitor::Visit(game::Unit& sender, WeaponFirearmsQRay& weapon, const engine::RaycastHit& hit) {
    DefaultRaycastVisit(sender, weapon, decalPreset->defaultDecal, hit, 1);
}

void UnitHitBoxWeaponVisitor::Visit(const ProjectileVariant& projectile) {
    // Damage() was fixed at launch and BodyHit accepts a null Sender(), so a hit still counts
    // after the shooter is gone.
    BodyHit(projectile.Sender(), projectile.Damage());
}

void UnitHitBoxWeaponVisitor::Visit(game::Unit& sender, WeaponFlamethrower& weapon) {
    DefaultOverlapVisit(sender, weapon, 1);
}

RANKFIRE_COMPONENT(UnitHitBoxWeaponVisitor) { t.Base<UnitHitBox>(); }

}  // namespace game
