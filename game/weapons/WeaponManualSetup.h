#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WeaponAmmunition;
class WeaponAttack;
class WeaponAudio;
class WeaponAnimator;

// The designer's wiring of a weapon's four parts.
class WeaponManualSetup : public engine::Component {
public:
    engine::Ref<WeaponAmmunition> weaponAmmunition;
    engine::Ref<WeaponAttack> weaponAttack;
    engine::Ref<WeaponAudio> weaponAudio;
    engine::Ref<WeaponAnimator> weaponAnimator;
};

}  // namespace game
