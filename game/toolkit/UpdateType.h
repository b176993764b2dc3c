#pragma once
#include <cstdint>

namespace game {

// Which engine pass drives a component.
enum class UpdateType : int32_t { PerFrame = 0, PerPhysicsStep = 1, LateFrame = 2 };

}  // namespace game
