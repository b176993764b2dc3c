/*
 * Passes a click on to the shared load of the level number in the progression store.
 */
#include "game/levels/GoRecentLevelOnClick.h"

#include "engine/content/TypeRegistry.h"
#include "game/levels/LevelLoadSugar.h"

namespace game {

void GoRecentLevelOnClick::OnClick() { LevelLoadSugar::LoadLastLevel(); }

RANKFIRE_COMPONENT(GoRecentLevelOnClick) { t.Base<ButtonListener>(); }

}  // namespace game
