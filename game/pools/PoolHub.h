#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "game/frame/ILazy.h"
#include "game/frame/SmartScript.h"
#include "game/pools/Pool.h"
#include "game/pools/PoolType.h"

namespace game {

// The scene's effect pools, one per pool type, hanging under this object; found with LazySugar::FindLazy.
// A type spawned without a pool gets one on the spot.
class PoolHub : public SmartScript, public ILazy {
public:
    // Creates the pools of `_poolTypes`, then takes in the pools placed in the scene.
    void Awake() override;

    // A new pool for the type under the hub; nothing when the type has one.
    void CreatePool(PoolType& poolType);
    engine::SceneObject& Spawn(PoolType& poolType, engine::Vector3 position);

    // The type's pool, or none.
    Pool* PoolOf(const PoolType& poolType) const;

    // Set per scene.
    std::vector<engine::Ref<Pool>> _manualSetupPools;
    std::vector<engine::Ref<PoolType>> _poolTypes;

private:
    std::unordered_map<const PoolType*, engine::Ref<Pool>> _pools;
};

}  // namespace game
