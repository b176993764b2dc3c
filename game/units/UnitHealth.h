#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/units/Unit.h"

namespace game {

// A unit's health points, 0 .. MaxHealth.
class UnitHealth : public engine::Component {
public:
    engine::Event<int32_t> OnUnitHealed;    // the amount asked for
    engine::Event<int32_t> OnHealthChanged;  // the stored value, on every write
    // The root object of the unit that last hit this one through the damage pipeline.
    engine::Ref<engine::SceneObject> lastAttacker;

    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit);

    int32_t MaxHealth() const { return _maxHealth; }
    // Negative values are stored as 0; Health is left as it is.
    void SetMaxHealth(int32_t value) { _maxHealth = value < 0 ? 0 : value; }
    int32_t Health() const { return _health; }
    // Clamped to 0 .. MaxHealth; raises OnHealthChanged even when nothing changed.
    void SetHealth(int32_t value);
    bool IsAlive() const { return _health > 0; }

    // ArgumentOutOfRange "amount" when negative. Does not ask whether the unit is alive.
    void Heal(int32_t amount);
    void UpdateHealthToMax() { SetHealth(_maxHealth); }

private:
    engine::Ref<game::Unit> _unit;
    int32_t _maxHealth = 0;
    int32_t _health = 0;
};

}  // namespace game
