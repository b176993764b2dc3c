#pragma once

namespace game {

class Weapon;

// Wires a weapon's parts to it, once, on its first enabling.
class WeaponInstaller {
public:
    WeaponInstaller() = delete;

    // A weapon without a manual setup is left uninstalled.
    static void InitializeWeapon(Weapon& weapon);
    static void SetupWeapon(Weapon& weapon);
};

}  // namespace game
