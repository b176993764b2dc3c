/*
 * Spawns a mark from the pool where an attack's ray hit something other than a desired target.
 * OnEnable ties SpawnDecal to the attack's event, and the hit supplies position and facing.
 */
#include "game/weapons/SpawnParticleOnWeaponAttackHit.h"

#include "engine/content/TypeRegistry.h"
#include "game/pools/TarnPool.h"
#include "game/weapons/attacks/WeaponRaycastAttack.h"

namespace game {

void SpawnParticleOnWeaponAttackHit::OnEnable() {
    WeaponRaycastAttack* attack = raycastAttack.Get();
    if (attack == nullptr) return;
    _onMissed.Bind(*attack, attack->OnHitIsNotDesiredTarget, this,
                   [this](const engine::RaycastHit& hit) { SpawnDecal(hit); });
}

void SpawnParticleOnWeaponAttackHit::SpawnDecal(const engine::RaycastHit& hit) {
    // The decal is optional; without one the hit leaves no mark.
    if (!decal) return;
    // Looking along the normal turns the mark away from the surface it lies on.
    TarnPool::Spawn(decal.RequirePrototype("decal"), hit.point, engine::Quaternion::LookRotation(hit.normal));
}

RANKFIRE_COMPONENT(SpawnParticleOnWeaponAttackHit) {
    t.Field("raycastAttack", &SpawnParticleOnWeaponAttackHit::raycastAttack)
        .Field("decal", &SpawnParticleOnWeaponAttackHit::decal);
}

}  // namespace game
