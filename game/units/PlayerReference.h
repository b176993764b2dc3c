#pragma once
#include "engine/core/Ref.h"

namespace game {

class PlayerUnit;

// The player's unit, cached; after a level change the first access finds the new one.
class PlayerReference {
public:
    PlayerReference() = delete;

    // Fails with the registry's error when the scene has no player unit.
    static game::PlayerUnit* PlayerUnit();

private:
    static inline engine::Ref<game::PlayerUnit> playerUnit;
};

}  // namespace game
