#pragma once
#include "game/toolkit/SpawnTrigger.h"

namespace game {

// Sets off the spawner on its own object once, a while of game time after it starts.
class TimeSpawnTrigger : public SpawnTrigger {
public:
    void Start() override;

    float _delayBetweenSpawns = 0.0f;  // seconds of game time
};

}  // namespace game
