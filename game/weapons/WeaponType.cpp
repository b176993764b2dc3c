/*
 * Pairs the enumerators of the three weapon enums with their text names for the type registry. The
 * tables are written by hand, so a new enumerator needs an entry here too.
 */
#include "game/weapons/WeaponType.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(WeaponType, {{WeaponType::Melee, "Melee"},
                           {WeaponType::Pistol, "Pistol"},
                           {WeaponType::Submachine, "Submachine"},
                           {WeaponType::Shotgun, "Shotgun"},
                           {WeaponType::AssaultRifle, "AssaultRifle"},
                           {WeaponType::SniperRifle, "SniperRifle"},
                           {WeaponType::Flamethrower, "Flamethrower"},
                           {WeaponType::RocketLauncher, "RocketLauncher"}});
RANKFIRE_ENUM(WeaponStateType, {{WeaponStateType::Melee, "Melee"}, {WeaponStateType::Handed, "Handed"}});
// The three values cover indexes 0 to 2 of the seven counts in WeaponAmmunition::Ammunition.
RANKFIRE_ENUM(AmmoType, {{AmmoType::Melee, "Melee"}, {AmmoType::Bullets, "Bullets"}, {AmmoType::Buckshot, "Buckshot"}});

}  // namespace game
