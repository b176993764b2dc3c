#pragma once
#include <cstdint>

#include "engine/tasks/Task.h"
#include "game/frame/SmartScript.h"

namespace game {

class Pool;

// On each copy an effect pool hands out: brings the copy back to its pool a while after it was spawned.
class PoolMember : public SmartScript {
public:
    // Replaces a pending return, if any, with one after `delay` seconds of game time.
    void HideAfter(Pool& pool, float delay);
    bool IsHiding() const { return _isHiding; }

    // The engine stops an inactive object's routines, so a copy switched off from outside has no return left.
    void OnDisable() override { _isHiding = false; }

private:
    engine::Task HideRoutine(engine::Ref<Pool> pool, float delay, uint32_t hideId);

    // Which HideAfter the pending return belongs to: the task library cancels nothing, so an older return
    // still waiting sees a newer id when it wakes and ends without touching the copy.
    uint32_t _hideRoutine = 0;
    bool _isHiding = false;
};

}  // namespace game
