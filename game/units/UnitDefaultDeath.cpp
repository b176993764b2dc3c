/*
 * Plays out a unit's death in one coroutine: wait, switch the animator off, wait again, then pool
 * or destroy the scene object. _inDeath keeps a second death call from starting another routine,
 * and it is cleared only on the way back to the pool, so that a reused unit can die again.
 */
#include "game/units/UnitDefaultDeath.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/pools/TarnPool.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitRespawn.h"

namespace game {

void UnitDefaultDeath::OnUnitDeath() {
    if (_inDeath) return;
    _inDeath = true;
    engine::TaskScheduler::Run(DeathRoutine());
}

engine::Task UnitDefaultDeath::DeathRoutine() {
    // Not bound to activation: a pooled or disabled unit still finishes dying. A destroyed one stops here.
    const engine::Ref<UnitDefaultDeath> self(this);
    co_await engine::Seconds{delayUntilDeathAnimationEnded};
    // Either may have gone during the wait. self is tested first because GetUnit() reads this
    // component.
    if (!self || GetUnit() == nullptr) co_return;
    if (engine::Animator* animator = GetUnit()->unitAnimator->AnimatorComponent.Get()) animator->SetEnabled(false);

    co_await engine::Seconds{delayUntilDisable};
    if (!self || GetUnit() == nullptr) co_return;
    game::Unit& unit = *GetUnit();
    // Both conditions must hold: a unit placed on the scene is destroyed even if
    // alreadySpawnedByFactory is set.
    if (!unit.unitSettings.unitWasAlreadyOnScene && unit.unitRespawn->alreadySpawnedByFactory) {
        TarnPool::Despawn(unit.GetSceneObject());
        _inDeath = false;
    } else {
        engine::World::Current().Destroy(&unit.GetSceneObject());
    }
}

RANKFIRE_COMPONENT(UnitDefaultDeath) {
    t.Base<UnitDeath>()
        .Field("delayUntilDeathAnimationEnded", &UnitDefaultDeath::delayUntilDeathAnimationEnded)
        .Field("delayUntilDisable", &UnitDefaultDeath::delayUntilDisable);
}

}  // namespace game
