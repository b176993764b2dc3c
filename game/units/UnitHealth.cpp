/*
 * Keeps health in range by passing each change of it through SetHealth, where healing and the
 * refills on spawn and respawn also end.
 */
#include "game/units/UnitHealth.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/units/Unit.h"
#include "game/units/UnitRespawn.h"

namespace game {

void UnitHealth::Setup(game::Unit& unit) {
    _unit = &unit;
    UnitRespawn& respawn = *unit.unitRespawn;
    respawn.OnUnitRespawned.Subscribe(this, [this] { UpdateHealthToMax(); });
    respawn.OnUnitSpawned.Subscribe(this, [this] { UpdateHealthToMax(); });
}

void UnitHealth::SetHealth(int32_t value) {
    _health = value < 0 ? 0 : (value > _maxHealth ? _maxHealth : value);
    OnHealthChanged.Invoke(_health);
}

// With 95 of 100 health, a heal of 10 stores 100, and OnUnitHealed still reports 10.
// OnHealthChanged comes first, so heal listeners find the new value stored.
void UnitHealth::Heal(int32_t amount) {
    if (amount < 0) throw engine::ArgumentOutOfRange("amount", "a heal amount must not be negative");
    // Widened so that a huge heal on a high health clamps instead of wrapping.
    const int64_t healed = static_cast<int64_t>(_health) + amount;
    SetHealth(healed > _maxHealth ? _maxHealth : static_cast<int32_t>(healed));
    OnUnitHealed.Invoke(amount);
}

RANKFIRE_COMPONENT(UnitHealth) {}

}  // namespace game
