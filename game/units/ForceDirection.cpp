/*
 * Supplies push directions for ragdolls. The player's is looked up at each call, so it follows the
 * model's current facing, while the upward one is constant.
 */
#include "game/units/ForceDirection.h"

#include "engine/content/TypeRegistry.h"
#include "game/frame/Refs.h"
#include "game/units/Unit.h"

namespace game {

// Dereferences modelTransform, which InstallUnit takes from the manual setup.
engine::Vector3 PlayerAddForceDirection::GetValue() const { return Refs::Get<PlayerUnit>()->modelTransform->Forward(); }

RANKFIRE_ABSTRACT(ForceDirection) {}
RANKFIRE_ASSET(PlayerAddForceDirection) { t.Base<ForceDirection>(); }
RANKFIRE_ASSET(VectorUpDirection) { t.Base<ForceDirection>(); }

}  // namespace game
