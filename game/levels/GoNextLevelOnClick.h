#pragma once
#include "game/levels/FinishScreenSceneLoader.h"

namespace game {

// A finish window's next-level button (or screen).
class GoNextLevelOnClick : public FinishScreenSceneLoader {
protected:
    void LoadScene() override;
};

}  // namespace game
