#pragma once
#include "game/presentation/QAnimation.h"

namespace engine {
class IAlphaTarget;
}

namespace game {

// Fades the graphic on the target's object (its first component with an opacity, engine::IAlphaTarget) to
// CalculatedTo, or with _fromZero from nothing back to the alpha it had. Making the tween fails on an object
// without one.
class FadeAnimation : public QAnimation {
public:
    bool _fromZero = false;

    static constexpr const char* kNoGraphic = "Can`t fade because there is no maskable or SpriteRenderer!";

protected:
    engine::Tween CreateTween() override;
};

}  // namespace game
