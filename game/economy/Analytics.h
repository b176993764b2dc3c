#pragma once
#include <cstdint>
#include <string>

#include "game/flow/GameStateMachineUser.h"
#include "game/persistence/DataContainer.h"

namespace game {

// Reports the player's progress to the publisher's analytics and starts the social SDK. In the boot scene (one
// without a Level) it starts the SDK and resets the completed-levels counter; in a level scene it reports the
// level's start when the scene starts and its end, won or lost, when the game finishes.
class Analytics : public GameStateMachineUser {
public:
    static constexpr const char* kCompletedLevelsCountKey = "CompletedLevelsCount";
    static constexpr const char* kGameType = "action";

    DataContainer<int32_t> CompletedLevelsCount{kCompletedLevelsCountKey, 0, true, true};

    void Awake() override;
    void Start() override;
    void OnGameFinish() override;

    // No caller in the game: a launch counts its completed levels from 0.
    void OnAppOpen() { CompletedLevelsCount.SetValue(0); }

    bool IsLevelScene() const;
    bool IsBootScene() const { return !IsLevelScene(); }
    // The passed levels plus one: the level being played, however far the scene loop has wrapped.
    static int32_t LevelNumber();
    // "level_<LevelNumber>".
    static std::string LevelId();

private:
    static void StartSocialSdk();

    float _timeSinceStart = 0.0f;  // game time at the start
    // The id reported at the start, reported again at the finish: a win counts itself as passed before the
    // finish is reported, which would name the next level.
    std::string _levelId;
};

}  // namespace game
