/*
 * Turns the record into a position tween and returns it to the caller. When relative, a target at
 * x = 1 with a `to` of x = 2 ends at x = 3.
 */
#include "game/toolkit/Move.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween Move::Play(engine::Transform& target) const {
    return engine::DOMove(target, to, duration).SetEase(ease).SetRelative(isRelative);
}

RANKFIRE_RECORD(Move) {
    t.Field("to", &Move::to)
        .Field("duration", &Move::duration)
        .Field("ease", &Move::ease)
        .Field("isRelative", &Move::isRelative);
}

}  // namespace game
