/*
 * Gives the finish-screen click flow the active scene's own name to load, so a replay bypasses the
 * level-number checks and the choice of a next level.
 */
#include "game/levels/ReloadCurrentLevelOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/frame/LazySugar.h"
#include "game/levels/SceneLoader.h"

namespace game {

void ReloadCurrentLevelOnClick::LoadScene() {
    engine::Required(LazySugar::FindLazy<SceneLoader>()).LoadScene(SceneLoader::CurrentSceneName());
}

RANKFIRE_COMPONENT(ReloadCurrentLevelOnClick) { t.Base<FinishScreenSceneLoader>(); }

}  // namespace game
