#pragma once
namespace game {

// The level loads that several buttons and the boot scene share.
struct LevelLoadSugar {
    // The level that follows this one, through the scene loader and the level of the facades.
    static void LoadNextLevel();
    // The level scene last played, as the progression store remembers it.
    static void LoadLastLevel();
};

}  // namespace game
