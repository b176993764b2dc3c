#include "game/pools/PoolMember.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/pools/Pool.h"

namespace game {

void PoolMember::HideAfter(Pool& pool, float delay) {
    const uint32_t hideId = ++_hideRoutine;
    // Bound to this copy: switching it off or destroying it drops the return.
    engine::TaskScheduler::RunBound(*this, HideRoutine(engine::Ref<Pool>(&pool), delay, hideId));
}

engine::Task PoolMember::HideRoutine(engine::Ref<Pool> pool, float delay, uint32_t hideId) {
    // Set here rather than in HideAfter: an inactive copy never starts the routine and has nothing pending.
    _isHiding = true;
    co_await engine::Seconds{delay};
    if (hideId != _hideRoutine) co_return;
    _isHiding = false;
    if (Pool* home = pool.Get()) home->HideEffect(*this);
}

RANKFIRE_COMPONENT(PoolMember) {}

}  // namespace game
