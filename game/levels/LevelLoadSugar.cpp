/*
 * Fetches a level number and hands it to the scene loader, whose LoadLevel replaces one out of
 * range with 1.
 */
#include "game/levels/LevelLoadSugar.h"

#include "game/facades/CommonGameplayFacade.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/LazySugar.h"
#include "game/levels/Level.h"
#include "game/levels/SceneLoader.h"
#include "game/persistence/GameProgressionDatabase.h"

namespace game {

void LevelLoadSugar::LoadNextLevel() {
    const int next = engine::Required(CommonGameplayFacade::Level()).GetNextSceneNumber();
    engine::Required(CommonLazyFacade::SceneLoader()).LoadLevel(next);
}

void LevelLoadSugar::LoadLastLevel() {
    // Unlike LoadNextLevel, this asks for no Level, so it also works from the boot scene, which
    // has none.
    const int last = engine::Required(LazySugar::FindLazy<GameProgressionDatabase>()).LastSceneNumber.Value();
    engine::Required(LazySugar::FindLazy<SceneLoader>()).LoadLevel(last);
}

}  // namespace game
