#include "game/toolkit/DoActionOnPlayerEnter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/units/UnitTag.h"

namespace game {

void DoActionOnPlayerEnter::OnTriggerEnter(engine::Collider& other) {
    // Only a collider on the player's own object: one on a child of it (a weapon's zone) is not the player.
    if (other.GetSceneObject().GetComponent<Player>() == nullptr) return;
    if (_once && _playerEntersCount > 0) return;
    ++_playerEntersCount;
    _action.Invoke();
}

RANKFIRE_COMPONENT(DoActionOnPlayerEnter) {
    t.Field("_action", &DoActionOnPlayerEnter::_action)
        .Field("_once", &DoActionOnPlayerEnter::_once)
        .Field("_playerEntersCount", &DoActionOnPlayerEnter::_playerEntersCount);
}

}  // namespace game
