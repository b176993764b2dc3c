/*
 * Turns changes of a unit's health into a death announcement, and very large hits into a separate
 * call on the concrete death. Setup needs the unit's health and damageable components already
 * assigned.
 */
#include "game/units/UnitDeath.h"

#include "engine/content/TypeRegistry.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"

namespace game {

void UnitDeath::Setup(game::Unit& unit) {
    _unit = &unit;
    // The concrete death starts before any other death handler.
    OnDeath.Subscribe(this, [this] { OnUnitDeath(); });
    unit.unitHealth->OnHealthChanged.Subscribe(this, &UnitDeath::TryInvokeDeath);
    unit.unitDamageable->OnDamageApplied.Subscribe(this, &UnitDeath::TryInvokeHighDamageDeath);
    OnSetup();
}

void UnitDeath::TryInvokeDeath(int32_t health) {
    if (health > 0) return;
    // The handlers of both events still see IsAlive as true, because the flag drops after them.
    OnDeath.Invoke();
    Died.Invoke(dynamic_cast<EnemyUnit*>(_unit.Get()));
    _isAlive = false;
}

void UnitDeath::TryInvokeHighDamageDeath(int32_t damage) {
    // Compares the requested damage: with a maximum of 100, a hit of 100 counts even where a
    // divisor of 2 takes only 50 from health.
    if (damage >= _unit->unitHealth->MaxHealth()) OnUnitHighDamageDeath();
}

RANKFIRE_ABSTRACT(UnitDeath) {}
RANKFIRE_COMPONENT(UnitDeathEmpty) { t.Base<UnitDeath>(); }

}  // namespace game
