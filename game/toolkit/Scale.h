#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// How to tween a transform's local scale, the same on every axis.
struct Scale {
    float to = 1.0f;
    float duration = 1.0f;  // seconds
    engine::Ease ease = engine::Ease::Linear;
    bool isRelative = false;  // `to` adds to the scale the target has when the tween starts

    engine::Tween Play(engine::Transform& target) const;
};

}  // namespace game
