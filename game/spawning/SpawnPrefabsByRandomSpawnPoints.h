#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "game/flow/GameStateMachineUser.h"

namespace game {

// Places enemy templates at randomly chosen children of its own transform, as many as the player's progress
// asks for, never two on one point.
class SpawnPrefabsByRandomSpawnPoints : public GameStateMachineUser {
public:
    std::vector<engine::content::TemplateRef> _prefabs;
    engine::Vector2 _count{0.0f, 0.0f};  // kept for designers; the count comes from the gameplay settings
    bool _supportAdvancedCount = false;  // kept for designers; nothing reads it
    bool _yFromPrefab = false;           // the height of each object comes from its template
    bool _cloneMode = false;             // move the template object itself instead of copying it
    bool _rotationFromModel = false;     // copies take the template's rotation instead of none
    bool _spawnOnlyOnRunningState = false;
    std::vector<engine::Ref<engine::Transform>> _points;  // the points still free in the current spawn

    static constexpr float kRunningSpawnDelay = 0.1f;  // real seconds after the level starts running

    void Start() override;
    void OnGameRun() override;

    void Spawn();

    // How many enemies a player with this many passed levels meets: a random integer of the range at that
    // index (the last range for anyone beyond the table).
    static int SpawnCount(const std::vector<engine::Vector2>& enemyCountPerLevel, int passedLevels);

private:
    void SpawnOne();

    std::vector<engine::Ref<engine::SceneObject>> _spawned;  // the copies this spawner made
};

}  // namespace game
