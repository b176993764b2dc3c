#pragma once
#include <cstdint>

namespace game {

// When a QAnimation plays by itself: when its object starts, when it becomes visible, or never (code or a
// chain plays it).
enum class AnimationPlayMode : uint8_t {
    PlayOnStart = 0,
    PlayOnVisible = 1,
    PlayByScript = 2,
};

}  // namespace game
