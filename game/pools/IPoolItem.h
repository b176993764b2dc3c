#pragma once

namespace game {

// Components that want to hear when the pool hands out or takes back their object.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

}  // namespace game
