/*
 * Moves the target by tween to a destination that is stored on first use. CreateTween clears a
 * drawn destination so that the next tween draws again, while one given to SetEndPoint stays. In
 * half mode the step back before the first play must use the same draw as the tween after it,
 * which _keepDestinationOnce arranges.
 */
#include "game/presentation/MovementAnimation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/PairSugar.h"

namespace game {

engine::Vector3 MovementAnimation::CalculatedDestination() {
    if (!_calculatedDestination) {
        if (!isEndPointModee)
            _calculatedDestination = OnAxis(_axis, CalculatedTo());
        else if (isRandomnessSupported)
            _calculatedDestination = PairSugar::PointInBox(_endPoint, _endPoint2);
        else
            _calculatedDestination = _endPoint;
    }
    return *_calculatedDestination;
}

QAnimation& MovementAnimation::SetEndPoint(engine::Vector3 endPoint) {
    _calculatedDestination = endPoint;
    isEndPointModee = true;
    _isCustomDestination = true;
    return *this;
}

void MovementAnimation::OnBeforeFirstPlayAndInit() {
    if (!_isHalf) return;
    if (!_isCustomDestination) _calculatedDestination.reset();
    // A relative move by 3 from a rest at 10 steps back to 7 here, and the doubled tween of 6 then
    // ends at 13.
    const engine::Vector3 back = CalculatedDestination();
    _keepDestinationOnce = true;
    engine::Transform& target = Target();
    if (_isLocal)
        target.SetLocalPosition(target.LocalPosition() - back);
    else
        target.SetPosition(target.Position() - back);
}

engine::Tween MovementAnimation::CreateTween() {
    if (!_isCustomDestination && !_keepDestinationOnce) _calculatedDestination.reset();
    // The flag covers one tween; later ones draw again.
    _keepDestinationOnce = false;
    // The stored value stays the single half, so doubling is not repeated from tween to tween.
    const engine::Vector3 destination = CalculatedDestination() * (_isHalf ? 2.0f : 1.0f);
    engine::Transform& target = Target();
    return _isLocal ? engine::DOLocalMove(target, destination, CalculatedDuration())
                    : engine::DOMove(target, destination, CalculatedDuration());
}

RANKFIRE_COMPONENT(MovementAnimation) {
    t.Base<QAnimation>()
        .Field("_axis", &MovementAnimation::_axis)
        .Field("_isLocal", &MovementAnimation::_isLocal)
        .Field("_endPoint", &MovementAnimation::_endPoint)
        .Field("_endPoint2", &MovementAnimation::_endPoint2)
        .Field("_isHalf", &MovementAnimation::_isHalf)
        .Field("isEndPointModee", &MovementAnimation::isEndPointModee);
}

}  // namespace game
