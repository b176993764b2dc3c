#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/TarnCache.h"
#include "game/units/Unit.h"

namespace game {

// A unit's attack slot: where it looks for targets, its own melee damage and the attack events.
class UnitAttack : public TarnCache {
public:
    uint32_t searchLayer = 0;           // layer mask; the settings' units layer at setup and at start
    float checkForAttackDelay = 0.1f;   // seconds between looks for an attack opportunity

    engine::Event<> OnKillPerformed;  // raised by the victim's damage pipeline
    engine::Event<> OnMeleeAttackStarted;
    engine::Event<> OnProjectileAttackStarted;
    engine::Event<> OnMeleeAttackPerformed;
    engine::Event<> OnProjectileAttackPerformed;

    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit);
    void Start() override;

    int32_t Damage() const { return _damage; }
    void SetDamage(int32_t damage) { _damage = damage; }

    virtual void OnSetup() {}

protected:
    UnitAttack() = default;

private:
    void TakeUnitsLayer();

    engine::Ref<game::Unit> _unit;
    int32_t _damage = 0;
};

// Never attacks, yet has a damage value and can be credited with kills.
class UnitNoAttack final : public UnitAttack {};

}  // namespace game
