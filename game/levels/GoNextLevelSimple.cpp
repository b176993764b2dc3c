/*
 * Asks for the next level directly from the click, with no latch of its own.
 */
#include "game/levels/GoNextLevelSimple.h"

#include "engine/content/TypeRegistry.h"
#include "game/levels/LevelLoadSugar.h"

namespace game {

void GoNextLevelSimple::OnClick() { LevelLoadSugar::LoadNextLevel(); }

RANKFIRE_COMPONENT(GoNextLevelSimple) { t.Base<ButtonListener>(); }

}  // namespace game
