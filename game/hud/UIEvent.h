#pragma once
#include <cstdint>

namespace game {

// Which pair of button events a UI animation follows: press and release, or pointer enter and exit.
enum class UIEvent : int32_t { Click = 0, Hover = 1 };

}  // namespace game
