#pragma once
#include "engine/core/Asset.h"

namespace game {

// One camera shake: its noise, how long it fades, and how long it waits to begin.
class ShakeProfile : public engine::Asset {
public:
    float frequency = 0.0f;  // noise frequency gain
    float intensity = 0.0f;  // noise amplitude gain at the start
    float time = 0.0f;       // seconds to fade to nothing; 0 never fades
    float delay = 0.0f;      // seconds before the shake starts
};

}  // namespace game
