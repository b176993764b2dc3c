/*
 * Makes the choice a navigation mover faces each frame: within the attack distance it is stopped
 * and an event is raised on it, beyond that it is sent after the target. The melee and projectile
 * strategies share one helper and differ only in their distance and the event member they pass.
 * The pace of updates is kept in the mover's own timer.
 */
#include "game/movement/UnitMovableState.h"

#include "engine/content/TypeRegistry.h"
#include "game/movement/UnitMovableNavMeshAgentAttached.h"

namespace game {

void UnitMovableState::StopInReachOrFollow(UnitMovableNavMeshAgentAttached& movable, float attackDistance,
                                           engine::Event<> UnitMovable::*reached) {
    // The limit itself counts as reached: at 2.0 a melee unit stops, at 2.1 it follows.
    if (movable.DistanceToTarget() <= attackDistance) {
        movable.TryStopAgent();
        (movable.*reached).Invoke();
        return;
    }
    const engine::Vector3 target = movable.TargetPosition();
    // The timer keeps growing while the unit stands in reach, so after a full step there a target
    // that leaves is followed at once.
    if (movable.updateTimer < movable.updateDestinationTimeStep) return;
    movable.updateTimer = 0.0f;
    movable.SetDestination(target);
}

void UnitMeleeMovement::Execute(UnitMovableNavMeshAgentAttached& movable) const {
    StopInReachOrFollow(movable, attackDistance, &UnitMovable::OnNearDistanceReached);
}

void UnitProjectileMovement::Execute(UnitMovableNavMeshAgentAttached& movable) const {
    StopInReachOrFollow(movable, attackDistance, &UnitMovable::OnHalfDistanceReached);
}

RANKFIRE_ABSTRACT(UnitMovableState) {}
RANKFIRE_ASSET(UnitMeleeMovement) {
    t.Base<UnitMovableState>().Field("attackDistance", &UnitMeleeMovement::attackDistance);
}
RANKFIRE_ASSET(UnitProjectileMovement) {
    t.Base<UnitMovableState>().Field("attackDistance", &UnitProjectileMovement::attackDistance);
}
RANKFIRE_ASSET(UnitMeleeProjectileMovement) {
    t.Base<UnitMovableState>()
        .Field("meleeAttackDistance", &UnitMeleeProjectileMovement::meleeAttackDistance)
        .Field("projectileAttackDistance", &UnitMeleeProjectileMovement::projectileAttackDistance);
}

}  // namespace game
