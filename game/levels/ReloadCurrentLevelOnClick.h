#pragma once
#include "game/levels/FinishScreenSceneLoader.h"

namespace game {

// A finish window's replay button (or screen): the same scene again.
class ReloadCurrentLevelOnClick : public FinishScreenSceneLoader {
protected:
    void LoadScene() override;
};

}  // namespace game
