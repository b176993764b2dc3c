#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// How to tween a transform's rotation, as Euler degrees.
struct Rotation {
    engine::Vector3 to = engine::Vector3::zero();
    float duration = 1.0f;  // seconds
    engine::Ease ease = engine::Ease::Linear;
    bool isRelative = false;  // `to` adds to the angles the target has when the tween starts
    bool isLocal = false;     // the local rotation instead of the world rotation

    engine::Tween Play(engine::Transform& target) const;
};

}  // namespace game
