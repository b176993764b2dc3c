#pragma once
#include "game/frame/SingletonData.h"
#include "game/presentation/TweenData.h"

namespace game {

// The standard punches and shakes of the HUD and of gameplay, and how long a finished animation lingers.
class TweenSettings : public SingletonData<TweenSettings> {
public:
    float killDelay = 0.05f;  // seconds added before a finished animation removes its object
    PunchData UIPunch = Punch(0.3f, 0.2f, engine::Ease::InOutSine, 8, 1.0f);
    PunchData GameplayPunch = Punch(0.2f, 0.2f, engine::Ease::OutQuad, 10, 1.0f);
    ShakeData UIShake;
    ShakeData GameplayShake;

    // The loaded asset, or these defaults while the resources hold none: a punch should not take the game
    // down because an asset is missing.
    static const TweenSettings& Current();

private:
    static PunchData Punch(float duration, float amplitude, engine::Ease ease, int vibrato, float elasticity) {
        PunchData data;
        data.duration = duration;
        data.amplitude = amplitude;
        data.ease = ease;
        data.vibrato = vibrato;
        data.elasticity = elasticity;
        return data;
    }
};

}  // namespace game
