#include "game/levels/LevelLoadSugar.h"

#include "game/frame/CommonGameplayFacade.h"
#include "game/frame/CommonLazyFacade.h"
#include "game/frame/LazySugar.h"
#include "game/levels/Level.h"
#include "game/levels/SceneLoader.h"
#include "game/persistence/GameProgressionDatabase.h"

namespace game {

void LevelLoadSugar::LoadNextLevel() {
    const int next = Required(CommonGameplayFacade::Level()).GetNextSceneNumber();
    Required(CommonLazyFacade::SceneLoader()).LoadLevel(next);
}

void LevelLoadSugar::LoadLastLevel() {
    const int last = Required(LazySugar::FindLazy<GameProgressionDatabase>()).LastSceneNumber.Value();
    Required(LazySugar::FindLazy<SceneLoader>()).LoadLevel(last);
}

}  // namespace game
