/*
 * Links a body collider to its unit: hits become damage and decals, and the collider follows the
 * unit's death and respawn. OnFirstEnable starts a task that waits a frame, subscribes to both
 * events and calls OnSetup. Overlap hits go through BodyHit, which needs no contact point, while
 * ray hits place the decal by the RaycastHit. Both hand the damage to the unit's unitDamageable,
 * so unit must be set before a hit arrives.
 */
#include "game/weapons/hits/UnitHitBox.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitRespawn.h"
#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

void UnitHitBox::OnFirstEnable() { engine::TaskScheduler::Run(FollowUnitNextFrame()); }

engine::Task UnitHitBox::FollowUnitNextFrame() {
    // The hit box may be destroyed during the wait, and the Ref is what shows it afterwards.
    const engine::Ref<UnitHitBox> self(this);
    co_await engine::NextFrame{};
    if (!self) co_return;
    game::Unit& owner = *unit;
    owner.unitDeath->OnDeath.Subscribe(this, &UnitHitBox::DisableCollider);
    owner.unitRespawn->OnUnitRespawned.Subscribe(this, &UnitHitBox::EnableCollider);
    OnSetup();
}

void UnitHitBox::DefaultOverlapVisit(game::Unit& sender, const WeaponAttack& weapon, int32_t damageMultiplier) {
    BodyHit(&sender, damageMultiplier * weapon.Damage());
}

void UnitHitBox::BodyHit(game::Unit* sender, int32_t damage) {
    // Half a unit above the model's position: a model at height 2 is marked at 2.5.
    const engine::Vector3 body = unit->modelTransform->Position() + engine::Vector3::up() * 0.5f;
    // The decal looks against the attacker's forward: an attacker facing +Z gives one facing -Z.
    const engine::Quaternion facing = sender != nullptr
                                          ? engine::Quaternion::LookRotation(-sender->modelTransform->Forward())
                                          : engine::Quaternion::identity();
    SpawnDecal(decalPreset->defaultDecal, body, facing);
    unit->unitDamageable->ApplyDamage(sender, damage);
}

void UnitHitBox::DefaultRaycastVisit(game::Unit& sender, const WeaponAttack& weapon,
                                     const engine::content::TemplateRef& decal, const engine::RaycastHit& hit,
                                     int32_t damageMultiplier) {
    unit->unitDamageable->ApplyDamage(sender, damageMultiplier * weapon.Damage());
    SpawnDecal(decal, hit);
    OnDefaultRaycastVisit(weapon, hit);
}

engine::SceneObject* UnitHitBox::SpawnDecal(const engine::content::TemplateRef& decal, const engine::RaycastHit& hit) {
    return SpawnDecal(decal, hit.point, engine::Quaternion::LookRotation(hit.normal));
}

engine::SceneObject* UnitHitBox::SpawnDecal(const engine::content::TemplateRef& decal, engine::Vector3 position,
                                            engine::Quaternion rotation) {
    // An empty template leaves out only the decal; the hit methods apply their damage regardless.
    if (!decal) return nullptr;
    return &TarnPool::Spawn(decal.RequirePrototype("decal"), position, rotation);
}

RANKFIRE_ASSET(UnitDecalPreset) {
    t.Field("defaultDecal", &UnitDecalPreset::defaultDecal)
        .Field("headShotDecal", &UnitDecalPreset::headShotDecal)
        .Field("heavyDamageDecal", &UnitDecalPreset::heavyDamageDecal);
}
RANKFIRE_ABSTRACT(UnitHitBox) {
    t.Field("unit", &UnitHitBox::unit).Field("hitBox", &UnitHitBox::hitBox).Field("decalPreset", &UnitHitBox::decalPreset);
}

}  // namespace game
