/*
 * Adds up game time on each run and despawns its own object once `timeToDespawn` is reached.
 */
#include "game/pools/TarnPoolDespawner.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/pools/TarnPool.h"

namespace game {

void TarnPoolDespawner::Run() {
    if (processed) return;
    timer += engine::Time::deltaTime();
    if (timer < timeToDespawn) return;
    timer = 0.0f;
    // Set before Despawn, because switching the object off clears it through OnDisable; set
    // afterwards, it would block the next countdown.
    processed = true;
    TarnPool::Despawn(CachedSceneObject(), 0.0f, checkForEvents);
}

RANKFIRE_COMPONENT(TarnPoolDespawner) {
    t.Field("timeToDespawn", &TarnPoolDespawner::timeToDespawn).Field("checkForEvents", &TarnPoolDespawner::checkForEvents);
}

}  // namespace game
