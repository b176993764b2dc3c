#pragma once
#include "tools/sounds/Synth.h"

namespace sounds {

// The levels' background music: eight bars at 100 beats a minute (19.2 s) that loop without a seam.
Samples LevelMusic();

}  // namespace sounds
