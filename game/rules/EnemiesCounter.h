#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/units/Unit.h"

namespace game {

// The enemies of the level that are still alive; the level is won by kills once it is empty. Found or created
// through Refs.
class EnemiesCounter : public engine::Component {
public:
    EnemiesCounter() { EnemyUnits.reserve(32); }

    // An enemy destroyed without dying stays listed: the level can then no longer be won by kills.
    std::vector<engine::Ref<EnemyUnit>> EnemyUnits;
};

}  // namespace game
