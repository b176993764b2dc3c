/*
 * Fires a spawned projectile once a search finds a target, either in the hits stored by the ray
 * scanners or through an overlap query, as searchType decides. SetupComponent has to run first,
 * because it supplies the scanners, the overlap root and the search layer. The firing coroutine
 * then calls TryPerformProjectileAttack, which searches, spawns, pushes and launches in that
 * order. Success means that a shot left, not that it hit anything.
 */
#include "game/weapons/attacks/WeaponProjectileAttack.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/math/Quaternion.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitAttack.h"
#include "game/weapons/hits/IWeaponVisitor.h"
#include "game/weapons/hits/ProjectileVariant.h"
#include "game/weapons/hits/UnitHitBox.h"

namespace game {

void WeaponProjectileAttack::SetupComponent(game::Unit& unit) {
    _qRayContainer = unit.GetSceneObject().GetComponentInChildren<QRayContainer>();
    overlapSettings.unitRoot = unit.modelTransform;
    overlapSettings.searchLayer = unit.unitAttack->searchLayer;
}

// Leaves its answer in _isHit for QRay and in overlapSettings.size for Overlap, so a caller must
// read the one that matches searchType.
void WeaponProjectileAttack::SearchForEnemies() {
    if (searchType == SearchType::QRay) {
        const auto hit = _qRayContainer->GetOneTargetHit();
        if (!hit) {
            _isHit = false;
            return;
        }
        // A hit on something without a visitor keeps the last verdict.
        if (IWeaponVisitor* visitor = VisitorOn(hit->GetSceneObject()))
            _isHit = dynamic_cast<UnitHitBox*>(visitor) != nullptr;
        return;
    }
    // Without a root the query is skipped and the size from the last query stands.
    if (overlapSettings.unitRoot) OverlapExt::PerformOverlap(overlapSettings);
}

bool WeaponProjectileAttack::TryPerformProjectileAttack() {
    SearchForEnemies();
    // An Overlap weapon with size 0 stops here, before anything is spawned.
    if (searchType == SearchType::QRay ? !_isHit : overlapSettings.size <= 0) return false;

    engine::SceneObject& bullet = bulletRigidbody.RequirePrototype("projectile");
    const engine::Transform& spawnPoint = *projectileSpawnPoint;
    const engine::Vector3 forward = spawnPoint.Forward();
    engine::SceneObject& spawned =
        TarnPool::Spawn(bullet, spawnPoint.Position(), engine::Quaternion::LookRotation(forward));
    ProjectileVariant* projectile = spawned.GetComponent<ProjectileVariant>();
    if (projectile == nullptr)
        throw engine::Failure("the projectile template \"" + bulletRigidbody.name + "\" has no ProjectileVariant");
    // The push comes before Launch, along the same forward that oriented the projectile.
    projectile->rigidbody->AddForce(forward * forcePower, forceMode);
    projectile->Launch(Owner(), *this);
    OnAttackPerformed.Invoke();
    return true;
}

engine::Task WeaponProjectileAttackBaseBehaviour::AttackEffect(float recovery) {
    if (!OwnerIsAlive()) co_return;
    // A shot holds the routine for the recovery, while a failed try ends at once and reports it
    // through OnAttackDisposed.
    if (TryPerformProjectileAttack())
        co_await GameSeconds(recovery);
    else
        OnAttackDisposed.Invoke();
}

RANKFIRE_ENUM(SearchType, {{SearchType::Overlap, "Overlap"}, {SearchType::QRay, "QRay"}});
RANKFIRE_ABSTRACT(WeaponProjectileAttack) {
    t.Base<WeaponAttack>()
        .Field("forceMode", &WeaponProjectileAttack::forceMode)
        .Field("forcePower", &WeaponProjectileAttack::forcePower)
        .Field("projectileSpawnPoint", &WeaponProjectileAttack::projectileSpawnPoint)
        .Field("bulletRigidbody", &WeaponProjectileAttack::bulletRigidbody)
        .Field("searchType", &WeaponProjectileAttack::searchType)
        .Field("overlapSettings", &WeaponProjectileAttack::overlapSettings);
}
RANKFIRE_ABSTRACT(WeaponProjectileAttackBaseBehaviour) { t.Base<WeaponProjectileAttack>(); }

}  // namespace game
