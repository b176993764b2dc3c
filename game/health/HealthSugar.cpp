/*
 * Kills a scene object after a delay, through damage where a Health is found and by destroying the
 * object otherwise. Kill chooses the route at the time of the call; the wait then belongs to a
 * scheduled task or to the world's delayed destroy.
 */
#include "game/health/HealthSugar.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/health/Health.h"

namespace game {

namespace {

Health* FindHealth(engine::SceneObject& target, bool checkHierarchy) {
    if (Health* own = target.GetComponent<Health>()) return own;
    if (!checkHierarchy) return nullptr;
    if (Health* below = target.GetComponentInChildren<Health>()) return below;
    return target.GetComponentInParent<Health>();
}

engine::Task LethalHitLater(engine::Ref<Health> health, engine::Ref<engine::SceneObject> killer, float delay) {
    co_await engine::RealSeconds{delay};
    // Resolved only after the wait, so a Health gone by then is skipped, and the damage is the
    // maximum at that moment.
    if (Health* h = health.Get()) h->ApplyDamage(killer.Get(), h->MaxPoints());
}

}  // namespace

void HealthSugar::Kill(engine::SceneObject& target, engine::SceneObject* killer, float delay, bool checkHierarchy) {
    if (Health* health = FindHealth(target, checkHierarchy)) {
        engine::TaskScheduler::Run(LethalHitLater(health, killer, delay));
        return;
    }
    engine::World::Current().Destroy(&target, delay);
}

}  // namespace game
