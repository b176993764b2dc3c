#pragma once
#include <cstdint>

namespace game {

// Which of the mover's distance announcements a melee-and-projectile attack answers.
enum class AttackType : int32_t { Other = 0, Melee = 1, Projectile = 2, MeleeProjectile = 3 };

}  // namespace game
