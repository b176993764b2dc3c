#pragma once
#include <optional>

#include "engine/math/Vector3.h"
#include "game/presentation/Axis.h"
#include "game/presentation/QAnimation.h"

namespace game {

// Turns the own transform's Euler angles (local when _isLocal) to a destination, through the whole angle
// even past a full turn: CalculatedTo about _axis, or _endPoint in end-point mode, or a random point in the
// box of _endPoint and _endPoint2 whenever randomness is on.
class RotateAnimation : public QAnimation {
public:
    Axis _axis = Axis::Z;
    engine::Vector3 _endPoint;
    engine::Vector3 _endPoint2;
    bool _isLocal = false;
    bool isEndPointMode = true;

    engine::Vector3 CalculatedDestination();
    QAnimation& SetEndPoint(engine::Vector3 endPoint) override;

protected:
    engine::Tween CreateTween() override;

private:
    std::optional<engine::Vector3> _calculatedDestination;
    bool _isCustomDestination = false;
};

}  // namespace game
