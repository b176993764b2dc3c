#pragma once
#include <cstdint>

namespace game {

// The weapon's kind, and its rank in the evolution order.
enum class WeaponType : int32_t {
    Melee = 0,
    Pistol = 1,
    Submachine = 2,
    Shotgun = 3,
    AssaultRifle = 4,
    SniperRifle = 5,
    Flamethrower = 6,
    RocketLauncher = 7,
};

// How the weapon is held: one hand or both; picks the mount and the unit's attack-start event.
enum class WeaponStateType : int32_t { Melee = 0, Handed = 1 };

// Indexes the shared ammunition table.
enum class AmmoType : int32_t { Melee = 0, Bullets = 1, Buckshot = 2 };

}  // namespace game
