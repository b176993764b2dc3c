/*
 * Tells projectiles that hit by blast from those that hit by touch.
 */
#pragma once
#include <cstdint>

namespace game {

enum class ProjectileType : int32_t { Explosive = 0, Bullet = 1 };

}  // namespace game
