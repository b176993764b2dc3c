#pragma once
#include "game/toolkit/Lifetimer.h"

namespace game {

// A lifetime whose UI graphic fades out from a while after the start until the object is killed.
class FadeoutLifetimer : public Lifetimer {
public:
    void Start() override;

    float startFadeoutTime = 0.5f;  // seconds of game time
};

}  // namespace game
