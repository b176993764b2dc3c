/*
 * Steps the object by _speed times the frame time, so 5 units per second over 0.02 seconds gives
 * 0.1, until OnGameLose clears _canMove.
 */
#include "game/movement/PlayerMovement.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void PlayerMovement::Update() {
    if (!_canMove) return;
    engine::Transform& t = GetTransform();
    t.Translate(t.Forward() * (_speed * engine::Time::deltaTime()));
}

RANKFIRE_COMPONENT(PlayerMovement) { t.Field("_speed", &PlayerMovement::_speed); }

}  // namespace game
