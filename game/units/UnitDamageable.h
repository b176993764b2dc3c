#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/units/Unit.h"

namespace game {

// The one way damage enters a unit.
class UnitDamageable : public engine::Component {
public:
    bool ignoreDamage = false;  // takes no damage at all

    // The damage as requested, before ProcessDamage.
    engine::Event<int32_t> OnDamageApplied;

    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit) { _unit = &unit; }

    // Refused without a trace while ignoring damage or at 0 health; otherwise ArgumentOutOfRange "damage" for
    // a negative amount. Lowers health (its death announcement runs inside), records the attacker, plays the
    // player's weapon haptics, raises OnDamageApplied, and credits the sender with a kill on the lethal hit.
    void ApplyDamage(game::Unit& sender, int32_t damage) { ApplyDamage(&sender, damage); }
    // From an attacker already gone (nullptr), such as the unit behind a rocket still in flight: the hit counts
    // in full, with no attacker recorded, no haptics and no kill credited.
    void ApplyDamage(game::Unit* sender, int32_t damage);

    // The amount actually taken from health.
    virtual int32_t ProcessDamage(int32_t damage) { return damage; }

private:
    bool CanApplyDamage() const;
    static void PlayHaptics(const game::Unit& sender);

    engine::Ref<game::Unit> _unit;
};

// Takes damage / damageDivisor, truncated; a divisor of 0 takes nothing.
class UnitBossDamageable final : public UnitDamageable {
public:
    int32_t damageDivisor = 2;
    int32_t ProcessDamage(int32_t damage) override;
};

// Takes damageMultiplier x damage in single precision, rounded half to even.
class UnitMultiplierDamageable final : public UnitDamageable {
public:
    float damageMultiplier = 1.0f;
    int32_t ProcessDamage(int32_t damage) override;
};

}  // namespace game
