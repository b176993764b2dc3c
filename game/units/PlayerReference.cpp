/*
 * Looks the player's unit up in the registry and keeps it in a static reference shared by all
 * callers.
 */
#include "game/units/PlayerReference.h"

#include "game/frame/Refs.h"
#include "game/units/Unit.h"

namespace game {

game::PlayerUnit* PlayerReference::PlayerUnit() {
    if (!playerUnit) playerUnit = Refs::Get<game::PlayerUnit>();
    return playerUnit.Get();
}

}  // namespace game
