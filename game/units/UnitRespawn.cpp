/*
 * Announces a unit's arrival in a fixed order: OnAnySpawn, then the matching hook, then the
 * specific event.
 */
#include "game/units/UnitRespawn.h"

#include "engine/content/TypeRegistry.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

void UnitRespawn::Start() {
    const game::Unit* unit = _unit.Get();
    if (unit == nullptr || !unit->unitSettings.unitWasAlreadyOnScene || alreadySpawnedByFactory) return;
    if (unit->unitHealth->Health() <= 0) return;
    OnAnySpawn.Invoke();
    OnAlreadySpawned();
    OnUnitAlreadySpawned.Invoke();
}

void UnitRespawn::DecideSpawnMethod() {
    // Health is refilled by the later OnUnitRespawned or OnUnitSpawned, so listeners here may
    // still see the value from before the refill.
    OnAnySpawn.Invoke();
    if (alreadySpawnedByFactory) {
        OnRespawn();
        OnUnitRespawned.Invoke();
    } else {
        OnSpawn();
        OnUnitSpawned.Invoke();
    }
}

RANKFIRE_ABSTRACT(UnitRespawn) { t.Field("alreadySpawnedByFactory", &UnitRespawn::alreadySpawnedByFactory); }
RANKFIRE_COMPONENT(UnitDefaultRespawn) { t.Base<UnitRespawn>(); }

}  // namespace game
