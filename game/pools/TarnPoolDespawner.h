#pragma once
#include "game/frame/TarnCache.h"

namespace game {

// Returns its own object to the pool a fixed time of game time after it was spawned.
class TarnPoolDespawner : public TarnCache, public ITarnRun {
public:
    void Run() override;
    void OnDisable() override { processed = false; }

    float timeToDespawn = 3.0f;  // seconds of game time
    bool checkForEvents = false;
    bool processed = false;
    float timer = 0.0f;  // seconds counted since the object was last activated
};

}  // namespace game
