#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/frame/TarnCache.h"
#include "game/units/Unit.h"

namespace game {

// A unit's movement slot: the direction it moves in and its speed; its kinds decide how it moves.
class UnitMovable : public TarnCache {
public:
    // Read by the navigation mover and the melee attack; the joystick movers ignore it.
    bool allowMovement = true;

    engine::Event<engine::Vector3> OnDirectionChanged;
    engine::Event<> OnNearDistanceReached;
    engine::Event<> OnHalfDistanceReached;

    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit) {
        _unit = &unit;
        OnSetup();
    }

    engine::Vector3 Direction() const { return _direction; }
    // Raises OnDirectionChanged on every write, also when the value did not change.
    void SetDirection(engine::Vector3 direction) {
        _direction = direction;
        OnDirectionChanged.Invoke(direction);
    }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    virtual void OnSetup() {}
    virtual void UpdateMovable(engine::Vector3 /*destination*/) {}

protected:
    UnitMovable() = default;

private:
    engine::Ref<game::Unit> _unit;
    engine::Vector3 _direction = engine::Vector3::zero();
    float _speed = 0.0f;
};

}  // namespace game
