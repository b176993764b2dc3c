#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Weapon;

// A weapon's sound part.
class WeaponAudio : public engine::Component {
public:
    Weapon* GetWeapon() const { return _weapon.Get(); }
    void SetWeapon(Weapon* weapon);

private:
    engine::Ref<Weapon> _weapon;
};

}  // namespace game
