/*
 * Hands the effect that matches the level's outcome to SetActiveAfter with a delay of zero;
 * content fills in both references.
 */
#include "game/toolkit/LevelEffects.h"

#include "engine/content/TypeRegistry.h"
#include "game/presentation/TweenSugar.h"

namespace game {

void LevelEffects::OnGameWin() { TweenSugar::SetActiveAfter(_winEffect, 0.0f); }
void LevelEffects::OnGameLose() { TweenSugar::SetActiveAfter(_loseEffect, 0.0f); }

RANKFIRE_COMPONENT(LevelEffects) {
    t.Field("_winEffect", &LevelEffects::_winEffect).Field("_loseEffect", &LevelEffects::_loseEffect);
}

}  // namespace game
