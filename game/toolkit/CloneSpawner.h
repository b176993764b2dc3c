#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ISpawner.h"

namespace game {

// Spawns copies of its own children, which it takes as its models when it starts.
class CloneSpawner : public engine::Component, public ISpawner {
public:
    void Start() override;
    // A copy of a random model at the spawner's position, unturned, under the spawner.
    engine::SceneObject& Spawn() override;

    std::vector<engine::Ref<engine::SceneObject>> _prefabs;
};

}  // namespace game
