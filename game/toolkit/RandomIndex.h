#pragma once
#include <cstddef>

#include "game/persistence/QMath.h"

namespace game {

// A random element's index among `count` (> 0), drawn as the game's random integer: the first and the last
// come half as often as each one between.
inline std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(QMath::RandomInt(0, static_cast<int>(count) - 1));
}

}  // namespace game
