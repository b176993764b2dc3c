#include "game/toolkit/SetActivityOnPlayerEnter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/presentation/TweenSugar.h"
#include "game/units/UnitTag.h"

namespace game {

void SetActivityOnPlayerEnter::OnTriggerEnter(engine::Collider& other) {
    // Only a collider on the player's own object: a collider on a child of it (a weapon's zone) is not the player.
    if (other.GetSceneObject().GetComponent<Player>() == nullptr) return;
    TweenSugar::SetActiveAfter(_target, 0.0f, _activityStateOnPlayerEnter);
}

RANKFIRE_COMPONENT(SetActivityOnPlayerEnter) {
    t.Field("_activityStateOnPlayerEnter", &SetActivityOnPlayerEnter::_activityStateOnPlayerEnter)
        .Field("_target", &SetActivityOnPlayerEnter::_target);
}

}  // namespace game
