#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one light every scene is lit by: a sun, and an ambient that blends from the ground's bounce (faces down)
// to the sky's (faces up). The sky is also the clear colour and what fog fades into, so far things melt into it.
struct SceneLighting {
    // Toward the sun: high, behind the camera's usual side and to the left, so fronts and tops read apart.
    Vector3 towardLight = Vector3{-0.35f, 1.0f, -0.55f}.normalized();
    Color lightColor{0.75f, 0.72f, 0.66f, 1.0f};
    Color skyAmbient{0.48f, 0.53f, 0.62f, 1.0f};
    Color groundAmbient{0.30f, 0.27f, 0.24f, 1.0f};
    Color sky{0.62f, 0.74f, 0.86f, 1.0f};
};

}  // namespace engine
