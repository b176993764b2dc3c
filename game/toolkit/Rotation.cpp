/*
 * Builds a rotation tween in the local or the world frame and returns it to the caller. When
 * relative, a target at 30 degrees about y with a `to` of y = 90 ends at 120.
 */
#include "game/toolkit/Rotation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween Rotation::Play(engine::Transform& target) const {
    const engine::Tween tween =
        isLocal ? engine::DOLocalRotate(target, to, duration) : engine::DORotate(target, to, duration);
    return tween.SetEase(ease).SetRelative(isRelative);
}

RANKFIRE_RECORD(Rotation) {
    t.Field("to", &Rotation::to)
        .Field("duration", &Rotation::duration)
        .Field("ease", &Rotation::ease)
        .Field("isRelative", &Rotation::isRelative)
        .Field("isLocal", &Rotation::isLocal);
}

}  // namespace game
