#include "game/movement/UnitMovableTarget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/frame/Refs.h"
#include "game/units/Unit.h"

namespace game {

engine::Vector3 PlayerTarget::GetTargetPosition() const {
    // The lenient lookup: a level without a player (or after its unit is gone) is no error for a follower.
    const game::PlayerUnit* player = Refs::Get<game::PlayerUnit>(true);
    return player != nullptr ? player->GetTransform().Position() : engine::Vector3::zero();
}

RANKFIRE_ABSTRACT(UnitMovableTarget) {}
RANKFIRE_ASSET(PlayerTarget) { t.Base<UnitMovableTarget>(); }
RANKFIRE_ASSET(NearbyEnemyTarget) { t.Base<UnitMovableTarget>().Field("searchMask", &NearbyEnemyTarget::searchMask); }

}  // namespace game
