#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace game {

class Unit;
class UnitManualSetup;

// A unit's designer-set parameters.
struct UnitSettings {
    engine::Ref<game::Unit> Unit;  // back-reference; nothing sets it
    std::string name;              // a label for designers
    int32_t health = 0;            // starting and maximum health
    int32_t damage = 0;            // the unit's own melee damage
    float speed = 0.0f;            // units per second
    engine::Ref<UnitManualSetup> unitManualSetup;
    // Placed by the designer (announces itself at start, destroyed when dead) rather than taken from the pool.
    bool unitWasAlreadyOnScene = false;
};

}  // namespace game
