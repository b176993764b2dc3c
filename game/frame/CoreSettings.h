#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "game/economy/FlyingUISettings.h"
#include "game/frame/SingletonData.h"

namespace game {

// Flow, loading and framework switches shared by every scene.
class CoreSettings : public SingletonData<CoreSettings> {
public:
    std::string levelScenePrefix = "Level_";
    float veryFirstNextLevelLoadDelay = 0.0f;         // seconds
    float loadNextSceneDelayForClaimButton = 0.5f;    // seconds
    float levelTransitionDuration = 0.0f;             // seconds
    bool clearTweensOnSceneExit = true;
    bool scenesLooped = true;
    engine::Vector2 loopRangeLevel{1.0f, 3.0f};       // x: first, y: last level number of the loop
    bool lazyRuntimeCreationEnabled = true;
    bool raycastDebugPauseEnabled = false;
    FlyingUISettings flyingUISettings;
    int safeZoneOffset = 0;                           // pixels
};

}  // namespace game
