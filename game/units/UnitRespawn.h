#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/units/Unit.h"

namespace game {

// Announces that a unit came into play: placed in the level, spawned, or respawned from a factory.
class UnitRespawn : public engine::Component {
public:
    // The unit comes from a spawning factory: its spawns count as respawns, and a dead unit may return to the pool.
    bool alreadySpawnedByFactory = false;

    engine::Event<> OnUnitAlreadySpawned;
    engine::Event<> OnUnitSpawned;
    engine::Event<> OnUnitRespawned;
    engine::Event<> OnAnySpawn;

    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit) { _unit = &unit; }

    // A unit placed in the level, alive and not from a factory, announces itself before its first frame.
    void Start() override;
    // For whatever takes the unit out of a pool or factory, after activating it.
    void DecideSpawnMethod();

    virtual void OnAlreadySpawned() = 0;
    virtual void OnSpawn() = 0;
    virtual void OnRespawn() = 0;

private:
    engine::Ref<game::Unit> _unit;
};

class UnitDefaultRespawn final : public UnitRespawn {
public:
    void OnAlreadySpawned() override {}
    void OnSpawn() override {}
    void OnRespawn() override {}
};

}  // namespace game
