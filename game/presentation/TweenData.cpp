/*
 * Registers the tween parameter structs by field name. The punch and shake records name TweenData
 * as their base, so the shared duration, amplitude and ease are listed once.
 */
#include "game/presentation/TweenData.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_RECORD(TweenData) {
    t.Field("duration", &TweenData::duration).Field("amplitude", &TweenData::amplitude).Field("ease", &TweenData::ease);
}
RANKFIRE_RECORD(PunchData) {
    t.Base<TweenData>().Field("vibrato", &PunchData::vibrato).Field("elasticity", &PunchData::elasticity);
}
RANKFIRE_RECORD(ShakeData) {
    t.Base<TweenData>().Field("vibrato", &ShakeData::vibrato).Field("randomness", &ShakeData::randomness);
}

}  // namespace game
