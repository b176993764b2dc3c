#pragma once
#include <cstdint>

namespace game {

// Which contacts a touch zone answers: entries into its trigger volume, bodies colliding with it, or both.
enum class InteractionType : int32_t { Trigger = 0, Collision = 1, Both = 2 };

}  // namespace game
