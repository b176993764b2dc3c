#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/frame/TarnCache.h"
#include "game/weapons/Weapon.h"

namespace game {

// The part of a weapon that attacks; its kinds decide how targets are found.
class WeaponAttack : public TarnCache {
public:
    Weapon* GetWeapon() const { return _weapon.Get(); }
    void SetWeapon(Weapon* weapon) { _weapon = weapon; }

    // The preset's damage per hit; 0 while the weapon or its preset is missing.
    int32_t Damage() const;

protected:
    WeaponAttack() = default;

private:
    engine::Ref<Weapon> _weapon;
};

}  // namespace game
