#pragma once
#include <cstdint>

namespace engine {

// How a tween's progress (0..1 in time) maps to progress along its values. Every ease gives exactly 0 at
// t = 0 and exactly 1 at t = 1, so a tween starts and lands on its values; Back and Elastic swing past them in
// between. Custom means "use the tween's AnimationCurve".
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Custom,
};

// The eased progress for t; t outside [0, 1] is clamped. Custom has no curve here and gives t.
float Evaluate(Ease ease, float t);

}  // namespace engine
