#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/units/Unit.h"

namespace game {

// A unit's death slot: announces the death when health reaches 0 and leaves what happens next to its kind.
class UnitDeath : public engine::Component {
public:
    engine::Event<> OnDeath;
    engine::Event<EnemyUnit*> Died;  // the dying unit when it is an enemy, else nullptr

    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit);
    // False once the death was announced; nothing sets it back.
    bool IsAlive() const { return _isAlive; }

    virtual void OnSetup() {}
    virtual void OnUnitDeath() = 0;
    // A hit of at least the unit's maximum health, whatever was left of it.
    virtual void OnUnitHighDamageDeath() = 0;

protected:
    UnitDeath() = default;

private:
    void TryInvokeDeath(int32_t health);
    void TryInvokeHighDamageDeath(int32_t damage);

    engine::Ref<game::Unit> _unit;
    bool _isAlive = true;
};

// The unit announces its death and stays as it is.
class UnitDeathEmpty final : public UnitDeath {
public:
    void OnUnitDeath() override {}
    void OnUnitHighDamageDeath() override {}
};

}  // namespace game
