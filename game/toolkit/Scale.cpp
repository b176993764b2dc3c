/*
 * Turns a Scale record into a running description of a tween on the given transform, and registers
 * the record's fields for content.
 */
#include "game/toolkit/Scale.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween Scale::Play(engine::Transform& target) const {
    return engine::DOScale(target, to, duration).SetEase(ease).SetRelative(isRelative);
}

RANKFIRE_RECORD(Scale) {
    t.Field("to", &Scale::to)
        .Field("duration", &Scale::duration)
        .Field("ease", &Scale::ease)
        .Field("isRelative", &Scale::isRelative);
}

}  // namespace game
