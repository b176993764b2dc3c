/*
 * Carries a shot from launch to impact. Launch takes the damage and shake profile from the
 * launcher; OnCollisionEnter later sets off the blast of an explosive projectile, runs the
 * any-contact hook, visits the touched target for a launched bullet, and runs the target hook.
 * Hooks and visits can destroy either object, so both are checked again between steps.
 */
#include "game/weapons/hits/ProjectileVariant.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/weapons/attacks/WeaponProjectileAttack.h"
#include "game/weapons/hits/IWeaponVisitor.h"
#include "game/weapons/hits/UnitHitBox.h"

namespace game {

void ProjectileVariant::Launch(game::Unit& from, WeaponProjectileAttack& attack) {
    sender = &from;
    projectileAttack = &attack;
    _damage = attack.Damage();
    _shakeProfile = attack.OwnWeapon().Preset().shakeProfile;
    _launched = true;
}

void ProjectileVariant::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider == nullptr) return;
    // Kept by reference: the impact may destroy this projectile, and the other object may go with the blast.
    const engine::Ref<ProjectileVariant> self(this);
    const engine::Ref<engine::SceneObject> other(&collision.collider->GetSceneObject());
    // The blast comes before the any-contact hook, since a rocket destroys itself there.
    if (projectileType == ProjectileType::Explosive) ExplosiveVisit();
    if (!self || !other) return;
    OnAnyCollisionEnter(*other);
    if (!self || !other) return;
    IWeaponVisitor* visitor = other->GetComponent<IWeaponVisitor>();
    if (visitor == nullptr) return;
    // An explosive projectile has already visited its volume; a second visit here could damage the
    // touched target twice.
    if (projectileType == ProjectileType::Bullet && _launched) visitor->Visit(*this);
    if (self && other) OnTargetCollisionEnter(*other);
}

void ProjectileVariant::ExplosiveVisit() {
    SearchForTargets();
    // A projectile never launched has no damage to deal.
    if (!_launched) return;
    // Null once the shooter is gone; then no one is spared.
    const game::Unit* from = Sender();
    for (int32_t i = 0; i < overlapSettings.size; ++i) {
        const engine::Collider* collider = overlapSettings.Colliders[static_cast<std::size_t>(i)];
        IWeaponVisitor* visitor = collider ? collider->GetSceneObject().GetComponent<IWeaponVisitor>() : nullptr;
        if (visitor == nullptr) continue;
        if (ignoreSenderDamage && from != nullptr) {
            // UnitHitBox is not an IWeaponVisitor itself, so this casts across to a class that
            // derives from both. An item's hit box gives null and is visited.
            const auto* hitBox = dynamic_cast<const UnitHitBox*>(visitor);
            if (hitBox != nullptr && hitBox->GetUnit() == from) continue;
        }
        visitor->Visit(*this);
    }
}

RANKFIRE_ENUM(ProjectileType, {{ProjectileType::Explosive, "Explosive"}, {ProjectileType::Bullet, "Bullet"}});
RANKFIRE_COMPONENT(ProjectileVariant) {
    t.Field("rigidbody", &ProjectileVariant::rigidbody)
        .Field("projectileType", &ProjectileVariant::projectileType)
        .Field("ignoreSenderDamage", &ProjectileVariant::ignoreSenderDamage)
        .Field("overlapSettings", &ProjectileVariant::overlapSettings);
}

}  // namespace game
