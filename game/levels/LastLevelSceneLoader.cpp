/*
 * Moves on to the remembered level from Start, without waiting for any input.
 */
#include "game/levels/LastLevelSceneLoader.h"

#include "engine/content/TypeRegistry.h"
#include "game/levels/LevelLoadSugar.h"

namespace game {

void LastLevelSceneLoader::Start() { LevelLoadSugar::LoadLastLevel(); }

RANKFIRE_COMPONENT(LastLevelSceneLoader) {}

}  // namespace game
