#pragma once
#include <cstdint>

namespace engine {

// The body parts an animator can pull towards a target with inverse kinematics.
enum class AvatarIKGoal : uint8_t { LeftHand, RightHand };

inline constexpr int kAvatarIKGoalCount = 2;

}  // namespace engine
