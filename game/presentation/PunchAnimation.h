#pragma once
#include "game/presentation/QAnimation.h"

namespace game {

// Punches the target's scale: the shared UI punch with _isPunchUI, else by CalculatedTo on every axis with
// _vibratio oscillations and elasticity _elasity. The component's ease replaces the punch's own.
class PunchAnimation : public QAnimation {
public:
    bool _isPunchUI = false;
    int _vibratio = 0;
    float _elasity = 0.0f;

protected:
    engine::Tween CreateTween() override;
};

}  // namespace game
