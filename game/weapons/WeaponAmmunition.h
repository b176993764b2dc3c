#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/weapons/AmmoPreset.h"

namespace game {

class Weapon;

// A weapon's view of the game's shared ammunition counts.
class WeaponAmmunition : public engine::Component {
public:
    // One count per ammunition type for the whole process; never saved, never reset.
    static inline std::array<int32_t, 7> Ammunition{};

    engine::Ref<AmmoPreset> ammoPreset;
    engine::Event<int32_t> OnAmmoChanged;

    Weapon* GetWeapon() const { return _weapon.Get(); }
    void SetWeapon(Weapon* weapon);
    void Setup(Weapon& weapon) { SetWeapon(&weapon); }

    int32_t Ammo() const;
    // Clamped to 0 .. maxAmmo; raises OnAmmoChanged with the stored count.
    void SetAmmo(int32_t value);
    // ArgumentOutOfRange "amount" when negative.
    void AddAmmo(int32_t amount);
    // ArgumentOutOfRange "amount" when negative; spends nothing unless the whole amount is in stock.
    void SpendAmmo(int32_t amount);

private:
    std::size_t Slot() const;

    engine::Ref<Weapon> _weapon;
};

}  // namespace game
