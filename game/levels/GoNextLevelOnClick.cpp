/*
 * Plugs the shared next-level load into the base class's click handling as its last step.
 */
#include "game/levels/GoNextLevelOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "game/levels/LevelLoadSugar.h"

namespace game {

void GoNextLevelOnClick::LoadScene() { LevelLoadSugar::LoadNextLevel(); }

RANKFIRE_COMPONENT(GoNextLevelOnClick) { t.Base<FinishScreenSceneLoader>(); }

}  // namespace game
