/*
 * Sends the button's configured number to the scene loader; a levelNumber left at its default 0 is
 * out of range and so ends up as level 1.
 */
#include "game/levels/LoadLevelOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/frame/LazySugar.h"
#include "game/levels/SceneLoader.h"

namespace game {

void LoadLevelOnClick::OnClick() {
    engine::Required(LazySugar::FindLazy<SceneLoader>()).LoadLevel(levelNumber);
}

RANKFIRE_COMPONENT(LoadLevelOnClick) { t.Base<ButtonListener>().Field("levelNumber", &LoadLevelOnClick::levelNumber); }

}  // namespace game
