#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Weapon;

// A weapon's animation part.
class WeaponAnimator : public engine::Component {
public:
    Weapon* GetWeapon() const { return _weapon.Get(); }
    void Setup(Weapon& weapon);

private:
    engine::Ref<Weapon> _weapon;
};

}  // namespace game
