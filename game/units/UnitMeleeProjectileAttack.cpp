/*
 * Turns the mover's distance events into attacks, the near one into a melee strike and the half
 * one into a projectile signal. The strike is a coroutine that blocks movement, waits, searches,
 * deals damage, waits again and releases the mover. The overlap settings are its shared state:
 * SearchForEnemies fills the collider buffer and its size, and TryPerformMeleeAttack reads them
 * straight afterwards.
 */
#include "game/units/UnitMeleeProjectileAttack.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitMovable.h"

namespace game {

// The subscriptions are chosen once, from attackType as it stands at setup; changing the field
// later does not alter them.
void UnitMeleeProjectileAttack::OnSetup() {
    UnitMovable& movable = *GetUnit()->unitMovable;
    switch (attackType) {
        case AttackType::Other:
            return;
        case AttackType::Projectile:
            movable.OnHalfDistanceReached.Subscribe(this, &UnitMeleeProjectileAttack::PerformProjectileAttack);
            return;
        case AttackType::MeleeProjectile:
            movable.OnNearDistanceReached.Subscribe(this, &UnitMeleeProjectileAttack::PerformMeleeAttack);
            movable.OnHalfDistanceReached.Subscribe(this, &UnitMeleeProjectileAttack::PerformProjectileAttack);
            return;
        case AttackType::Melee:
        // A value not named above is treated as melee.
        default:
            movable.OnNearDistanceReached.Subscribe(this, &UnitMeleeProjectileAttack::PerformMeleeAttack);
            return;
    }
}

void UnitMeleeProjectileAttack::PerformMeleeAttack() { engine::TaskScheduler::Run(MeleeAttackRoutine()); }

engine::Task UnitMeleeProjectileAttack::MeleeAttackRoutine() {
    const engine::Ref<UnitMeleeProjectileAttack> self(this);
    // Held in its own reference because the mover is checked separately from this component after
    // the waits.
    const engine::Ref<UnitMovable> movable = GetUnit()->unitMovable;
    OnMeleeAttackStarted.Invoke();
    if (movable) movable->allowMovement = false;
    co_await GameSeconds(unitAttackSettings.timings.delayUntilTryPerformAttack, "delayUntilTryPerformAttack");
    if (!self) co_return;
    TryPerformMeleeAttack();
    // This timing is checked only now, after the strike has been made.
    co_await GameSeconds(unitAttackSettings.timings.delayUntilAttackEnded, "delayUntilAttackEnded");
    if (!self) co_return;
    if (movable) movable->allowMovement = true;
}

engine::Seconds UnitMeleeProjectileAttack::GameSeconds(float delay, const char* name) const {
    // Zero is accepted; the name is passed in only for the error message.
    if (delay < 0.0f)
        throw engine::ArgumentOutOfRange(
            name,
            engine::Format("the attack timing {0} of \"{1}\" is {2}, expected 0 or more", name, GetName(), delay));
    return engine::Seconds{delay};
}

void UnitMeleeProjectileAttack::TryPerformMeleeAttack() {
    SearchForEnemies();
    const OverlapSettings& overlap = unitAttackSettings.overlap;
    game::Unit& attacker = *GetUnit();
    // Only the first overlap.size entries belong to this search; the slots after them are not to
    // be read.
    for (int32_t i = 0; i < overlap.size; ++i) {
        const engine::Collider& collider = *overlap.Colliders[static_cast<std::size_t>(i)];
        game::Unit* target = collider.GetSceneObject().GetComponent<game::Unit>();
        if (target == nullptr) {
            // A template error; the other units in the volume are still struck.
            engine::Log::Error("the melee strike of \"" + attacker.GetName() + "\" found \"" + collider.GetName() +
                               "\", which has no Unit on its own object: its search layer must hold only units' "
                               "root colliders");
            continue;
        }
        // This loop does not filter by side, so searchLayer decides which units are reached.
        target->unitDamageable->ApplyDamage(attacker, Damage());
    }
    // Raised even when the search found nobody.
    OnMeleeAttackPerformed.Invoke();
}

void UnitMeleeProjectileAttack::SearchForEnemies() {
    OverlapSettings& overlap = unitAttackSettings.overlap;
    // The offset does not turn with the unit: a root at (2, 0, 3) with an offset of (0, 1, 1)
    // searches around (2, 1, 4) whichever way the unit faces.
    const engine::Vector3 centre = GetUnit()->cachedTransform->Position() + overlap.positionOffset;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    switch (overlap.overlapType) {
        case OverlapType::Sphere:
            // kCapacity caps the result, so units in a crowd beyond that number may go unstruck.
            overlap.size = physics.OverlapSphere(centre, overlap.sphereRadius, overlap.Colliders.data(),
                                                 OverlapSettings::kCapacity, overlap.searchLayer);
            return;
        case OverlapType::Box:
            // A boxSize of (1, 1, 1) covers a cube with sides of 2, aligned to the world axes.
            overlap.size =
                physics.OverlapBox(centre, overlap.boxSize, engine::Quaternion::identity(), overlap.Colliders.data(),
                                   OverlapSettings::kCapacity, overlap.searchLayer);
            return;
    }
    throw engine::ArgumentOutOfRange("overlapType", "an overlap is a Box or a Sphere");
}

// Both events are raised in the same call, with no wind-up between them.
void UnitMeleeProjectileAttack::PerformProjectileAttack() {
    OnProjectileAttackStarted.Invoke();
    OnProjectileAttackPerformed.Invoke();
}

RANKFIRE_COMPONENT(UnitMeleeProjectileAttack) {
    t.Base<UnitAttack>()
        .Field("attackType", &UnitMeleeProjectileAttack::attackType)
        .Field("unitAttackSettings", &UnitMeleeProjectileAttack::unitAttackSettings);
}

}  // namespace game
