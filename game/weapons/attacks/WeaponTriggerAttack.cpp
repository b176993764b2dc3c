/*
 * Passes each visitor in the caller's list to the subclass's Accept, in list order, and raises
 * OnVisit after each.
 */
#include "game/weapons/attacks/WeaponTriggerAttack.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void WeaponTriggerAttack::TryPerformTriggerAttack(const std::vector<IWeaponVisitor*>& weaponVisitors) {
    for (IWeaponVisitor* visitor : weaponVisitors) {
        Accept(visitor);
        OnVisit.Invoke();
    }
}

RANKFIRE_ABSTRACT(WeaponTriggerAttack) { t.Base<WeaponAttack>(); }

}  // namespace game
