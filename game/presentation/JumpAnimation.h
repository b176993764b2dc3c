#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/presentation/QAnimation.h"

namespace game {

// Jumps the own transform (its local position when _isLocal) to _endPoint, or to a random point in the box of
// _endPoint and _endPoint2 when randomness is on and no end point was set, in hops of a drawn height.
class JumpAnimation : public QAnimation {
public:
    bool _isLocal = false;
    float power = 1.0f;  // hop height
    engine::Vector2 _power{1.0f, 1.0f};
    int steps = 1;  // hops
    engine::Vector2 _steps{1.0f, 1.0f};
    engine::Vector3 _endPoint;
    engine::Vector3 _endPoint2;
    bool _isCustomEndPoint = false;

    engine::Vector2 Power() const { return PairOf(_power, power); }
    engine::Vector2 Steps() const { return PairOf(_steps, static_cast<float>(steps)); }
    // Kept as the end point from now on, with a new tween.
    QAnimation& SetEndPoint(engine::Vector3 endPoint) override;

protected:
    engine::Tween CreateTween() override;
};

}  // namespace game
