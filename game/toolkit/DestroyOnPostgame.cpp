/*
 * Funnels both outcomes of a level into one timed destroy of the owning object, after a
 * content-set delay.
 */
#include "game/toolkit/DestroyOnPostgame.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void DestroyOnPostgame::DestroyLater() { engine::World::Current().Destroy(&GetSceneObject(), _delay); }

RANKFIRE_COMPONENT(DestroyOnPostgame) { t.Field("_delay", &DestroyOnPostgame::_delay); }

}  // namespace game
