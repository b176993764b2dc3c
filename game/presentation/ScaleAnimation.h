#pragma once
#include "game/presentation/QAnimation.h"

namespace game {

// Scales the own transform uniformly to CalculatedTo.
class ScaleAnimation : public QAnimation {
protected:
    engine::Tween CreateTween() override;
};

}  // namespace game
