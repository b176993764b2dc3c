#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/units/Unit.h"

namespace game {

// A unit's sound slot.
class UnitAudio : public engine::Component {
public:
    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit) { _unit = &unit; }

private:
    engine::Ref<game::Unit> _unit;
};

}  // namespace game
