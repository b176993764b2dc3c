#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "game/frame/SmartScript.h"
#include "game/pools/PoolMember.h"
#include "game/pools/PoolType.h"
#include "game/pools/RingQueue.h"

namespace game {

// The prepared copies of one effect, hanging inactive under this object. A spawned copy comes back by itself
// after its type's lifetime; a pool that has run dry makes another copy rather than refuse.
class Pool : public SmartScript {
public:
    PoolType* Type() const { return _poolType.Get(); }

    // Takes `poolType` when one is given (a pool placed in a scene keeps the type set on it), then makes the
    // type's `size` copies. Fails when the pool ends up without a type.
    void Init(PoolType* poolType = nullptr);

    // The oldest free copy (a new one when none is free), placed at `position`, switched on and due back after
    // the type's lifetime.
    engine::SceneObject& Spawn(engine::Vector3 position);
    // Switches the copy off and queues it as the newest free one.
    void HideEffect(PoolMember& effectToHide);

    // The free copies, oldest first.
    const RingQueue<engine::Ref<PoolMember>>& Instances() const { return _instances; }

    engine::Ref<PoolType> _poolType;

private:
    void FillPoolWithEmpties();
    // A copy of the template at the pool's position, switched off and queued.
    void SpawnPoolMember();

    RingQueue<engine::Ref<PoolMember>> _instances;
};

}  // namespace game
