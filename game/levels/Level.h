#pragma once
#include <cstdint>

#include "game/flow/GameStateMachineUser.h"

namespace game {

// A level scene's own number and the choice of the level that follows it. One per level scene.
class Level : public GameStateMachineUser {
public:
    // Set per scene: the number in the scene's name ("Level_3" carries 3).
    int32_t _sceneNumber = -1;

    int32_t SceneNumber() const { return _sceneNumber; }

    // The location scene for the passed levels so far: each of scenes 1, 2 and 3 is played for
    // levelsCountToSwitchLocation levels in a row; -1 once all three are used up.
    int GetNextLevelIndex() const;
    // The level to load next: the next location while there is one; then a random level of the loop range, or
    // this level again when the scenes do not loop.
    int GetNextSceneNumber() const;
};

}  // namespace game
