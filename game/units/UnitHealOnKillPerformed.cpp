/*
 * Ties kills to healing through one subscription that lives from enable to disable.
 */
#include "game/units/UnitHealOnKillPerformed.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void UnitHealOnKillPerformed::OnEnable() {
    // unitAttack must be set before enabling; unitHealth and amount are read at each kill.
    _onKill.Bind(*unitAttack, unitAttack->OnKillPerformed, this, [this] { unitHealth->Heal(amount); });
}

void UnitHealOnKillPerformed::OnDisable() { _onKill.Reset(); }

RANKFIRE_COMPONENT(UnitHealOnKillPerformed) {
    t.Field("unitAttack", &UnitHealOnKillPerformed::unitAttack)
        .Field("unitHealth", &UnitHealOnKillPerformed::unitHealth)
        .Field("amount", &UnitHealOnKillPerformed::amount);
}

}  // namespace game
