#pragma once
#include "game/frame/SmartScript.h"

namespace game {

// Remembers when the game was launched: the game time at which a counter woke up in the boot scene (a scene
// without a Level).
class PlayTimeCounter : public SmartScript {
public:
    void Awake() override;

    static inline float TimeSinceAppLoad = 0.0f;
};

}  // namespace game
