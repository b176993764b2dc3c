#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A colour at a point of a gradient; only its red, green and blue count (the alpha keys give the alpha).
struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// A colour that changes along 0..1 (a health bar from red to green). Colour and alpha each run straight between
// the nearest keys around the time and hold the end keys' values beyond them; keys may be listed in any order.
// Two keys at one time make a hard edge: the first listed is reached from below, the last listed left above.
// Without colour keys the colour is white, without alpha keys the alpha is 1.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float time) const;
};

}  // namespace engine
