#include "game/pools/PoolHub.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"

namespace game {

void PoolHub::Awake() {
    // By index: creating a pool never changes the list, but a failure should name the entry.
    for (std::size_t i = 0; i < _poolTypes.size(); ++i) {
        PoolType* type = _poolTypes[i].Get();
        if (type == nullptr)
            throw engine::NullReferenceError("The pool hub \"" + GetName() + "\" has no pool type at _poolTypes[" +
                                             std::to_string(i) + "]");
        CreatePool(*type);
    }
    for (std::size_t i = 0; i < _manualSetupPools.size(); ++i) {
        Pool* pool = _manualSetupPools[i].Get();
        if (pool == nullptr)
            throw engine::NullReferenceError("The pool hub \"" + GetName() + "\" has no pool at _manualSetupPools[" +
                                             std::to_string(i) + "]");
        pool->Init();
        // One pool per type: a placed pool takes the place of one made for the same type.
        _pools[pool->Type()] = engine::Ref<Pool>(pool);
    }
}

Pool* PoolHub::PoolOf(const PoolType& poolType) const {
    auto found = _pools.find(&poolType);
    return found == _pools.end() ? nullptr : found->second.Get();
}

void PoolHub::CreatePool(PoolType& poolType) {
    if (PoolOf(poolType) != nullptr) return;
    // Made at the origin and hung under the hub where it is, so its copies wait at the origin too.
    engine::SceneObject& holder = engine::SceneObject::CreateIn(poolType.poolName, GetSceneObject().GetScene());
    holder.SetParent(&GetSceneObject(), /*worldPositionStays=*/true);
    Pool& pool = holder.AddComponent<Pool>();
    pool.Init(&poolType);
    _pools[&poolType] = engine::Ref<Pool>(&pool);
}

engine::SceneObject& PoolHub::Spawn(PoolType& poolType, engine::Vector3 position) {
    Pool* pool = PoolOf(poolType);
    if (pool == nullptr) {
        _poolTypes.emplace_back(&poolType);
        CreatePool(poolType);
        pool = PoolOf(poolType);
    }
    return pool->Spawn(position);
}

RANKFIRE_COMPONENT(PoolHub) {
    t.Field("_manualSetupPools", &PoolHub::_manualSetupPools).Field("_poolTypes", &PoolHub::_poolTypes);
}

}  // namespace game
