#pragma once
#include "engine/core/SceneObject.h"

namespace game {

// A toolkit component that makes one new scene object when asked and hands it back.
class ISpawner {
public:
    virtual ~ISpawner() = default;
    virtual engine::SceneObject& Spawn() = 0;
};

}  // namespace game
