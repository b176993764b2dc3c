#pragma once
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/frame/SmartScript.h"
#include "game/pools/PoolType.h"

namespace game {

// Keeps spawning an effect through the scene's pool hub at random points of a cube around itself, from its
// start until it is first found disabled; enabling it again does not resume.
class FastConfettiMaker : public SmartScript {
public:
    void Start() override;

    engine::Ref<PoolType> vfx;
    float _spawnDelay = 0.0f;  // seconds of game time between spawns
    float _spawnRange = 0.0f;  // half the edge of the cube, metres

private:
    engine::Task SpawnRoutine();
};

}  // namespace game
