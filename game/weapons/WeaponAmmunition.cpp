/*
 * Keeps the ammunition count for a weapon in a table slot chosen by its ammo type. Adding and
 * spending both go through SetAmmo, which clamps, stores and announces the count.
 */
#include "game/weapons/WeaponAmmunition.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/weapons/Weapon.h"

namespace game {

void WeaponAmmunition::SetWeapon(Weapon* weapon) { _weapon = weapon; }

// Needs SetWeapon first, as the slot comes from the weapon.
std::size_t WeaponAmmunition::Slot() const { return static_cast<std::size_t>(_weapon->GetAmmoID()); }

int32_t WeaponAmmunition::Ammo() const { return Ammunition.at(Slot()); }

void WeaponAmmunition::SetAmmo(int32_t value) {
    const int32_t max = ammoPreset->maxAmmo;
    // With a maximum of 30, -5 stores 0 and 40 stores 30; listeners get the stored value, even if
    // it is unchanged.
    const int32_t stored = value < 0 ? 0 : (value > max ? max : value);
    Ammunition.at(Slot()) = stored;
    OnAmmoChanged.Invoke(stored);
}

void WeaponAmmunition::AddAmmo(int32_t amount) {
    if (amount < 0) throw engine::ArgumentOutOfRange("amount", "ammunition to add must not be negative");
    // Widened: a large addition to a full count clamps rather than wrapping.
    const int64_t sum = static_cast<int64_t>(Ammo()) + amount;
    SetAmmo(sum > ammoPreset->maxAmmo ? ammoPreset->maxAmmo : static_cast<int32_t>(sum));
}

void WeaponAmmunition::SpendAmmo(int32_t amount) {
    if (amount < 0) throw engine::ArgumentOutOfRange("amount", "ammunition to spend must not be negative");
    // All or nothing: with 3 left, spending 5 changes nothing and raises no event.
    if (Ammo() >= amount) SetAmmo(Ammo() - amount);
}

RANKFIRE_COMPONENT(WeaponAmmunition) { t.Field("ammoPreset", &WeaponAmmunition::ammoPreset); }

}  // namespace game
