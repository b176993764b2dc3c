/*
 * Attacks what lies inside an overlap volume around the unit. The search runs once to decide
 * whether an attack can start and again when it lands, since targets may move during the wind-up.
 * Hits that carry a weapon visitor go to Accept, which for melee calls Visit with the owner and
 * the attack.
 */
#include "game/weapons/attacks/WeaponOverlapAttack.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/units/UnitAttack.h"
#include "game/weapons/hits/IWeaponVisitor.h"

namespace game {

bool WeaponOverlapAttack::CanPerformAttack() {
    if (!allowShooting) return false;
    SearchForTargets();
    // Counts colliders, with or without a visitor, so an attack may start and still visit nothing.
    return overlapSettings.size > 0;
}

float WeaponOverlapAttack::GetAttackRange() const {
    const OverlapSettings& s = overlapSettings;
    return s.overlapType == OverlapType::Sphere ? 2.0f * s.sphereRadius + s.positionOffset.z
                                                : s.boxSize.z + s.positionOffset.z;
}

void WeaponOverlapAttack::SetupOverlap(game::Unit& unit) {
    overlapSettings.unitRoot = unit.modelTransform;
    overlapSettings.searchLayer = unit.unitAttack->searchLayer;
}

void WeaponOverlapAttack::TryPerformOverlapAttack() {
    SearchForTargets();
    for (int32_t i = 0; i < overlapSettings.size; ++i) {
        const engine::Collider* collider = overlapSettings.Colliders[static_cast<std::size_t>(i)];
        IWeaponVisitor* visitor = collider ? VisitorOn(&collider->GetSceneObject()) : nullptr;
        if (visitor == nullptr) continue;
        Accept(visitor);
        // Both events are raised per visitor reached, not per attack: three hits raise each three
        // times.
        OnVisit.Invoke();
        OnAttackPerformed.Invoke();
    }
}

engine::Task WeaponOverlapAttackBaseBehaviour::AttackEffect(float recovery) {
    // A dead or missing owner skips the hit and the recovery, but the disposal is still announced.
    // A living one waits the recovery even when nothing was hit.
    if (OwnerIsAlive()) {
        const engine::Ref<WeaponAttack> self(this);
        TryPerformOverlapAttack();
        co_await GameSeconds(recovery);
        if (!self) co_return;
    }
    OnAttackDisposed.Invoke();
}

void WeaponMeleeOverlap::Accept(IWeaponVisitor* weaponVisitor) {
    if (weaponVisitor != nullptr) weaponVisitor->Visit(Owner(), *this);
}

RANKFIRE_ABSTRACT(WeaponOverlapAttack) {
    t.Base<WeaponAttack>().Field("overlapSettings", &WeaponOverlapAttack::overlapSettings);
}
RANKFIRE_ABSTRACT(WeaponOverlapAttackBaseBehaviour) { t.Base<WeaponOverlapAttack>(); }
RANKFIRE_ABSTRACT(WeaponMeleeOverlap) { t.Base<WeaponOverlapAttackBaseBehaviour>(); }

}  // namespace game
