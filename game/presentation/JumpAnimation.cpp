/*
 * Builds a hopping tween for the component's own transform from an end point, a drawn height and a
 * drawn number of hops. A point given through SetEndPoint is used exactly as it is; otherwise,
 * where randomness is supported, the end is drawn from `_endPoint` and `_endPoint2`.
 */
#include "game/presentation/JumpAnimation.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/PairSugar.h"

namespace game {

// The flag goes up before ReInit, so a tween made from then on skips the random end point.
QAnimation& JumpAnimation::SetEndPoint(engine::Vector3 endPoint) {
    _endPoint = endPoint;
    _isCustomEndPoint = true;
    return ReInit(false);
}

engine::Tween JumpAnimation::CreateTween() {
    const engine::Vector3 end =
        !_isCustomEndPoint && isRandomnessSupported ? PairSugar::PointInBox(_endPoint, _endPoint2) : _endPoint;
    const float height = PairSugar::Draw(Power());
    // Whole hops: drawn between the whole parts of the bounds, rounded half to even.
    const engine::Vector2 range = Steps();
    // Bounds of (1.9, 3.2) become 1 and 3; a draw of 2.5 then gives 2 hops, and one of 2.6 gives
    // 3.
    const int hops = engine::Mathf::RoundToEvenInt(engine::Random::Range(std::trunc(range.x), std::trunc(range.y)));
    engine::Transform& own = GetTransform();
    return _isLocal ? engine::DOLocalJump(own, end, height, hops, CalculatedDuration())
                    : engine::DOJump(own, end, height, hops, CalculatedDuration());
}

RANKFIRE_COMPONENT(JumpAnimation) {
    t.Base<QAnimation>()
        .Field("_isLocal", &JumpAnimation::_isLocal)
        .Field("power", &JumpAnimation::power)
        .Field("_power", &JumpAnimation::_power)
        .Field("steps", &JumpAnimation::steps)
        .Field("_steps", &JumpAnimation::_steps)
        .Field("_endPoint", &JumpAnimation::_endPoint)
        .Field("_endPoint2", &JumpAnimation::_endPoint2)
        .Field("_isCustomEndPoint", &JumpAnimation::_isCustomEndPoint);
}

}  // namespace game
