#pragma once
#include <optional>

#include "engine/math/Vector3.h"
#include "game/presentation/Axis.h"
#include "game/presentation/QAnimation.h"

namespace game {

// Moves the target (its local position when _isLocal) to a destination: a point (isEndPointModee), random
// within the box of _endPoint and _endPoint2 when randomness is on, or CalculatedTo along _axis.
//
// Half mode sweeps both ways around where the object rests: before the first play the target steps back by
// the destination, then each tween covers twice the destination over twice the duration (a relative movement
// thus runs from minus the destination to plus it). Destinations and durations, drawn or set, name the half.
class MovementAnimation : public QAnimation {
public:
    Axis _axis = Axis::X;
    bool _isLocal = false;
    engine::Vector3 _endPoint;
    engine::Vector3 _endPoint2;
    bool _isHalf = false;
    bool isEndPointModee = true;

    // Drawn when none is stored; a new tween forgets a drawn one.
    engine::Vector3 CalculatedDestination();
    // Kept for every later tween; switches to end-point mode.
    QAnimation& SetEndPoint(engine::Vector3 endPoint) override;

protected:
    engine::Tween CreateTween() override;
    void OnBeforeFirstPlayAndInit() override;
    float DurationScale() const override { return _isHalf ? 2.0f : 1.0f; }

private:
    std::optional<engine::Vector3> _calculatedDestination;
    bool _isCustomDestination = false;
    bool _keepDestinationOnce = false;  // the half-mode step back and the tween after it share one draw
};

}  // namespace game
