/*
 * Casts hitAmount rays from the owner's model and sorts what they strike into visitors and
 * everything else. ScanHit handles one hit at a time, raising events and calling Accept, while
 * TryPerformRaycastAttack combines the verdicts. The coroutine waits for the recovery if at least
 * one ray met a visitor.
 */
#include "game/weapons/attacks/WeaponRaycastAttack.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/Unit.h"
#include "game/weapons/hits/IWeaponVisitor.h"

namespace game {

bool WeaponRaycastAttack::TryPerformRaycastAttack() {
    const engine::Transform& model = *Owner().modelTransform;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    bool result = false;
    for (int32_t i = 0; i < hitAmount; ++i) {
        engine::Vector3 direction = model.Forward();
        // With forward (0, 0, 1) and an amount of 0.2, x and y end between -0.2 and 0.2 and z
        // between 0.8 and 1.2.
        if (spread) direction = direction + Spread(spreadAmount);  // deliberately not normalised
        const engine::Vector3 origin = model.Position() + engine::Vector3::up() * 0.3f;
        engine::RaycastHit hit;
        // The field names layers to ignore, so it is inverted into a mask of layers to hit; 0
        // becomes all layers.
        if (!physics.Raycast(origin, direction, rayRange, hit, ~raycastIgnore)) continue;
        bool isEnemy = false;
        ScanHit(hit, isEnemy);
        // ScanHit overwrites isEnemy for each hit, so the total is kept apart: a visitor followed
        // by a wall still gives true.
        result = result || isEnemy;
    }
    return result;
}

void WeaponRaycastAttack::ScanHit(const engine::RaycastHit& hit, bool& isEnemy) {
    IWeaponVisitor* visitor = VisitorOn(hit.GetSceneObject());
    isEnemy = visitor != nullptr;
    if (!isEnemy) {
        OnHitIsNotDesiredTarget.Invoke(hit);
        return;
    }
    // The visit comes first here, so listeners of the three events run after the target has
    // handled the hit.
    Accept(visitor, hit);
    OnVisit.Invoke();
    OnAttackPerformed.Invoke();
    OnHitIsDesiredTarget.Invoke(hit);
}

engine::Vector3 WeaponRaycastAttack::Spread(float value) {
    _bulletSpread = {engine::Random::Range(-value, value), engine::Random::Range(-value, value),
                     engine::Random::Range(-value, value)};
    return _bulletSpread;
}

engine::Task WeaponRaycastAttackBaseBehaviour::AttackEffect(float recovery) {
    if (!OwnerIsAlive()) co_return;
    if (TryPerformRaycastAttack()) co_await GameSeconds(recovery);
}

RANKFIRE_ABSTRACT(WeaponRaycastAttack) {
    t.Base<WeaponAttack>()
        .Field("raycastIgnore", &WeaponRaycastAttack::raycastIgnore)
        .Field("rayRange", &WeaponRaycastAttack::rayRange)
        .Field("hitAmount", &WeaponRaycastAttack::hitAmount)
        .Field("spread", &WeaponRaycastAttack::spread)
        .Field("spreadAmount", &WeaponRaycastAttack::spreadAmount);
}
RANKFIRE_ABSTRACT(WeaponRaycastAttackBaseBehaviour) { t.Base<WeaponRaycastAttack>(); }

}  // namespace game
