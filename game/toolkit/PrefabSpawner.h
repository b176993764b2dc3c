#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "game/toolkit/ISpawner.h"

namespace game {

// Spawns copies of object templates chosen at random.
class PrefabSpawner : public engine::Component, public ISpawner {
public:
    // A copy of a random template at the spawner's position, unturned, under the spawner.
    engine::SceneObject& Spawn() override;

    std::vector<engine::content::TemplateRef> _prefabs;
};

}  // namespace game
