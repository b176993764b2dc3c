/*
 * Heals the picker through whichever health component it carries; Collectable::Pick has already
 * marked the bonus picked and scheduled any removal by then.
 */
#include "game/economy/InstantCureBonus.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/health/Health.h"
#include "game/persistence/QMath.h"
#include "game/units/UnitHealth.h"

namespace game {

void InstantCureBonus::OnPick(engine::SceneObject& owner) {
    if (Health* health = owner.GetComponent<Health>()) {
        health->Heal(_healPoints);
        // Keeps an owner with both components from being healed twice.
        return;
    }
    // The player is a unit: its health is the unit's, not a framework Health.
    UnitHealth* unitHealth = owner.GetComponent<UnitHealth>();
    if (unitHealth == nullptr)
        throw engine::NullReferenceError("\"" + owner.GetName() + "\" picked " + GetName() +
                                         " but has neither a Health nor a UnitHealth to heal.");
    // Unit health is healed in rounded points: 12.6 heals 13 here, while the branch above passes
    // 12.6 on unrounded.
    unitHealth->Heal(QMath::Round(_healPoints));
}

RANKFIRE_COMPONENT(InstantCureBonus) { t.Base<Collectable>().Field("_healPoints", &InstantCureBonus::_healPoints); }

}  // namespace game
