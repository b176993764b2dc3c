#pragma once
#include <vector>

#include "game/weapons/attacks/WeaponAttack.h"

namespace game {

// Visits the targets its caller hands it.
class WeaponTriggerAttack : public WeaponAttack {
public:
    void TryPerformTriggerAttack(const std::vector<IWeaponVisitor*>& weaponVisitors);
    virtual void Accept(IWeaponVisitor* weaponVisitor) = 0;

protected:
    // No firing routine of its own: nothing to add after the wind-up.
    engine::Task AttackEffect(float /*recovery*/) override { co_return; }
};

}  // namespace game
