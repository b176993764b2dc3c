/*
 * Rotates the component's own transform by tween to Euler angles that are stored on first use.
 * CreateTween forgets drawn angles so that the next tween draws again, but keeps those from
 * SetEndPoint.
 */
#include "game/presentation/RotateAnimation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/PairSugar.h"

namespace game {

engine::Vector3 RotateAnimation::CalculatedDestination() {
    if (!_calculatedDestination) {
        // Later assignments override earlier ones: randomness beats end-point mode, which beats
        // the axis angle. With both flags on, the box decides.
        engine::Vector3 destination = OnAxis(_axis, CalculatedTo());
        if (isEndPointMode) destination = _endPoint;
        if (isRandomnessSupported) destination = PairSugar::PointInBox(_endPoint, _endPoint2);
        _calculatedDestination = destination;
    }
    return *_calculatedDestination;
}

QAnimation& RotateAnimation::SetEndPoint(engine::Vector3 endPoint) {
    // Filling the stored value directly bypasses the choice in CalculatedDestination, so a set end
    // point holds even with randomness on.
    _calculatedDestination = endPoint;
    isEndPointMode = true;
    _isCustomDestination = true;
    return *this;
}

engine::Tween RotateAnimation::CreateTween() {
    if (!_isCustomDestination) _calculatedDestination.reset();
    const engine::Vector3 destination = CalculatedDestination();
    engine::Transform& own = GetTransform();
    return _isLocal ? engine::DOLocalRotate(own, destination, CalculatedDuration())
                    : engine::DORotate(own, destination, CalculatedDuration());
}

RANKFIRE_COMPONENT(RotateAnimation) {
    t.Base<QAnimation>()
        .Field("_axis", &RotateAnimation::_axis)
        .Field("_endPoint", &RotateAnimation::_endPoint)
        .Field("_endPoint2", &RotateAnimation::_endPoint2)
        .Field("_isLocal", &RotateAnimation::_isLocal)
        .Field("isEndPointMode", &RotateAnimation::isEndPointMode);
}

}  // namespace game
