#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// How to tween a transform's world position.
struct Move {
    engine::Vector3 to = engine::Vector3::zero();
    float duration = 1.0f;  // seconds
    engine::Ease ease = engine::Ease::Linear;
    bool isRelative = true;  // `to` is an offset from where the target is when the tween starts

    engine::Tween Play(engine::Transform& target) const;
};

}  // namespace game
