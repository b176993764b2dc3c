#pragma once
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"

namespace game {

// How every coin flight looks and when its coins reach the money; part of CoreSettings.
struct FlyingUISettings {
    float updateMoneyDbDelay = 0.0f;   // real seconds from a spawn to the money for its coins
    float startScale = 0.0f;           // a coin's uniform scale when it appears
    float endScale = 0.0f;             // and when its flight ends
    float animationsDuration = 0.0f;   // seconds of game time a flight takes
    engine::Ease animationEase = engine::Ease::Linear;
    engine::Vector2 rainAmplitude;     // x: least, y: most pixels a rain coin drifts (up when positive)
};

}  // namespace game
