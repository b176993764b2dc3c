#include "game/units/UnitHealOnKillPerformed.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void UnitHealOnKillPerformed::OnEnable() {
    _subscribedTo = unitAttack;
    _token = unitAttack->OnKillPerformed.Subscribe(this, [this] { unitHealth->Heal(amount); });
}

void UnitHealOnKillPerformed::OnDisable() {
    // The attack may have gone first (the whole unit being destroyed).
    if (UnitAttack* attack = _subscribedTo.Get()) attack->OnKillPerformed.Unsubscribe(_token);
    _subscribedTo.Reset();
    _token = 0;
}

RANKFIRE_COMPONENT(UnitHealOnKillPerformed) {
    t.Field("unitAttack", &UnitHealOnKillPerformed::unitAttack)
        .Field("unitHealth", &UnitHealOnKillPerformed::unitHealth)
        .Field("amount", &UnitHealOnKillPerformed::amount);
}

}  // namespace game
