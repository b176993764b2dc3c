#pragma once
#include "engine/tween/Ease.h"

namespace game {

// The parameters of one of the shared standard tweens.
struct TweenData {
    float duration = 0.0f;   // seconds
    float amplitude = 0.0f;  // punch or shake strength
    engine::Ease ease = engine::Ease::OutQuad;  // the tween library's own default
};

struct PunchData : TweenData {
    int vibrato = 0;
    float elasticity = 0.0f;
};

struct ShakeData : TweenData {
    int vibrato = 0;
    float randomness = 0.0f;  // degrees
};

}  // namespace game
