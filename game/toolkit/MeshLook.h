#pragma once
#include "engine/math/Color.h"

namespace game {

// What a mesh renderer's material amounts to here: its colour and how much of it glows regardless of the light.
struct MeshLook {
    engine::Color color = engine::Color::white();
    float emissive = 0.0f;  // 0 .. 1
};

}  // namespace game
