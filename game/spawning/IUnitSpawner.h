#pragma once

namespace game {

// Something that can be asked to bring units into the level.
class IUnitSpawner {
public:
    virtual ~IUnitSpawner() = default;
    virtual void Spawn() = 0;
};

}  // namespace game
