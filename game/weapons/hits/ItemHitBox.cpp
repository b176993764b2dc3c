/*
 * Answers weapon hits on a scene item with a decal or with fire. Melee, ray and bullet visits
 * place a pooled decal that is handed back after a second; explosive projectiles and flamethrowers
 * go to PerformBurning. The burning state is shared between those visits, which start it, and Run,
 * which counts it down and stops the effect. A separate component restarts a particle effect when
 * its object is enabled.
 */
#include "game/weapons/hits/ItemHitBox.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Time.h"
#include "game/pools/TarnPool.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/attacks/WeaponOverlapAttack.h"
#include "game/weapons/hits/ProjectileVariant.h"

namespace game {

namespace {
constexpr float kDecalSeconds = 1.0f;
}  // namespace

void ItemHitBox::Run() {
    if (!_inBurning) return;
    // With a burningDuration of 3 and calls 0.5 seconds apart, the sixth brings the time to 0 and
    // puts the fire out.
    _burningTime -= engine::Time::deltaTime();
    if (_burningTime > 0.0f) return;
    burningEffect->Stop();
    _inBurning = false;
}

void ItemHitBox::Visit(game::Unit& /*sender*/, WeaponMeleeOverlap& weapon) {
    // The visit brings no contact point, so the weapon's own position stands in for it.
    SpawnDecal(itemDecalPreset->meleeDecalPrefab, weapon.GetTransform().Position(), engine::Quaternion::identity(),
               kDecalSeconds);
}

void ItemHitBox::Visit(game::Unit& /*sender*/, WeaponFirearmsQRay& /*weapon*/, const engine::RaycastHit& hit) {
    SpawnDecal(itemDecalPreset->firearmsDecalPrefab, hit.point, engine::Quaternion::LookRotation(hit.normal), kDecalSeconds);
}

void ItemHitBox::Visit(const ProjectileVariant& projectile) {
    switch (projectile.projectileType) {
        case ProjectileType::Explosive: PerformBurning(); return;
        case ProjectileType::Bullet:
            // A projectile visit brings no contact point either, so the mark sits at the item's
            // own position, not turned.
            SpawnDecal(itemDecalPreset->projectileDecalPrefab, GetTransform().Position(), engine::Quaternion::identity(),
                       kDecalSeconds);
            return;
    }
    throw engine::ArgumentOutOfRange("ProjectileType", "a projectile is Explosive or a Bullet");
}

void ItemHitBox::Visit(game::Unit& /*sender*/, WeaponFlamethrower& /*weapon*/) { PerformBurning(); }

void ItemHitBox::PerformBurning() {
    // Without an effect the item never counts as burning, so Run has nothing to stop.
    if (!canBurn || !burningEffect) return;
    burningEffect->Play();
    _inBurning = true;
    _burningTime = burningDuration;
}

void ItemHitBox::SpawnDecal(const engine::content::TemplateRef& particle, engine::Vector3 position,
                            engine::Quaternion rotation, float duration) {
    if (!particle) return;
    engine::SceneObject& spawned = TarnPool::Spawn(particle.RequirePrototype("item decal"), position, rotation);
    if (auto* effect = spawned.GetComponent<engine::ParticleEffect>()) effect->Play();
    TarnPool::Despawn(spawned, duration);
}

void PlayParticleOnEnable::OnEnable() {
    if (!_particleSystem) _particleSystem = GetSceneObject().GetComponent<engine::ParticleEffect>();
    if (engine::ParticleEffect* effect = _particleSystem.Get()) {
        // Stopped first so that an effect already running starts over.
        effect->Stop();
        effect->Play();
    }
}

RANKFIRE_ASSET(ItemDecalPreset) {
    t.Field("meleeDecalPrefab", &ItemDecalPreset::meleeDecalPrefab)
        .Field("firearmsDecalPrefab", &ItemDecalPreset::firearmsDecalPrefab)
        .Field("projectileDecalPrefab", &ItemDecalPreset::projectileDecalPrefab);
}
RANKFIRE_COMPONENT(ItemHitBox) {
    t.Field("itemDecalPreset", &ItemHitBox::itemDecalPreset)
        .Field("burningEffect", &ItemHitBox::burningEffect)
        .Field("burningDuration", &ItemHitBox::burningDuration)
        .Field("canBurn", &ItemHitBox::canBurn);
}
RANKFIRE_COMPONENT(PlayParticleOnEnable) {}

}  // namespace game
