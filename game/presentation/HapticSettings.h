#pragma once
#include <cstdint>

#include "game/frame/SingletonData.h"

namespace game {

// The game's three vibration strengths and lengths; amplitudes 1..255, durations in milliseconds. A new asset
// carries zeros, which the haptics refuse: the values in force come from the stored asset.
class HapticSettings : public SingletonData<HapticSettings> {
public:
    int32_t lightAmplitude = 0;
    int32_t lightDuration = 0;
    int32_t mediumAmplitude = 0;
    int32_t mediumDuration = 0;
    int32_t heavyAmplitude = 0;
    int32_t heavyDuration = 0;
};

}  // namespace game
