#pragma once
#include "game/frame/SmartScript.h"
#include "game/spawning/IUnitSpawner.h"

namespace game {

// Base of the spawners a trigger can set off. A kind that takes units from the global pool must announce each
// one with UnitRespawn::DecideSpawnMethod after activating it, so that its health is refilled.
class UnitSpawner : public SmartScript, public IUnitSpawner {
public:
    void Spawn() override = 0;

protected:
    UnitSpawner() = default;
};

}  // namespace game
