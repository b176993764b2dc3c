/*
 * Runs a loop that spawns an effect through the scene's PoolHub and then waits. The effect, range
 * and delay are read again in each round, so changing them affects a loop already running.
 */
#include "game/pools/FastConfettiMaker.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/frame/LazySugar.h"
#include "game/pools/PoolHub.h"

namespace game {

void FastConfettiMaker::Start() { engine::TaskScheduler::RunBound(*this, SpawnRoutine()); }

engine::Task FastConfettiMaker::SpawnRoutine() {
    PoolHub* hub = LazySugar::FindLazy<PoolHub>();
    if (hub == nullptr) throw engine::NullReferenceError("FastConfettiMaker \"" + GetName() + "\" found no PoolHub");
    const engine::Ref<PoolHub> hubRef(hub);
    // Checked only between waits: disabling and enabling again within one delay goes unnoticed.
    while (IsEnabled()) {
        PoolType* type = vfx.Get();
        if (type == nullptr) throw engine::NullReferenceError("FastConfettiMaker \"" + GetName() + "\" has no vfx");
        // Each axis is drawn separately: a range of 2 shifts each coordinate by -2 to 2, filling a
        // cube of edge 4.
        const float x = engine::Random::Range(-_spawnRange, _spawnRange);
        const float y = engine::Random::Range(-_spawnRange, _spawnRange);
        const float z = engine::Random::Range(-_spawnRange, _spawnRange);
        hubRef->Spawn(*type, GetTransform().Position() + engine::Vector3{x, y, z});
        co_await engine::Seconds{_spawnDelay};
    }
}

RANKFIRE_COMPONENT(FastConfettiMaker) {
    t.Field("vfx", &FastConfettiMaker::vfx)
        .Field("_spawnDelay", &FastConfettiMaker::_spawnDelay)
        .Field("_spawnRange", &FastConfettiMaker::_spawnRange);
}

}  // namespace game
