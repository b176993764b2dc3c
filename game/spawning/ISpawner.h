#pragma once

namespace game {

// Something that can be asked to bring units into the level.
class ISpawner {
public:
    virtual ~ISpawner() = default;
    virtual void Spawn() = 0;
};

}  // namespace game
