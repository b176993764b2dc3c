#include "game/hud/UnitHealthDisplay.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/economy/FlyingUISpawner.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/persistence/QMath.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitTag.h"

namespace game {

void UnitHealthDisplay::OnEnable() {
    // A widget placed as a template inside a unit cannot be given the unit's health by the file: it takes the
    // health of the unit it hangs under.
    if (!unitHealth) unitHealth = GetSceneObject().GetComponentInParent<UnitHealth>();
    _onHealthChanged.Bind(*unitHealth, unitHealth->OnHealthChanged, this,
                          [this](int32_t health) { UpdateHealthDisplay(health); });
    // A unit placed in a level sets its health before its widget listens: show it now, not at the first hit.
    ShowHealth(unitHealth->Health());
}

void UnitHealthDisplay::UpdateHealthDisplay(int32_t health) {
    ShowHealth(health);
    if (health > 0 || !_isAlive) return;
    // The damage pipeline records the killer only after the health change that announces the death, so a
    // unit killed by its first hit would still name no attacker here: the coins wait for the hit to be done.
    const Unit* unit = unitHealth->GetUnit();
    UnitDamageable* damageable = unit != nullptr ? unit->unitDamageable.Get() : nullptr;
    if (damageable != nullptr)
        _onKillingHitDone.Bind(*damageable, damageable->OnDamageApplied, this, [this](int32_t) {
            _onKillingHitDone.Reset();
            if (KilledByPlayer()) ReleaseCoins();
        });
    else if (KilledByPlayer())
        ReleaseCoins();
    _isAlive = false;
    _bar->SetActive(false);
}

void UnitHealthDisplay::ShowHealth(int32_t health) {
    if (UiValueContainer* number = uiValueContainer.Get()) number->SetValue(static_cast<float>(health), true);
    if (engine::Image* filling = uiHealthFilling.Get())
        filling->SetFillAmount(static_cast<float>(unitHealth->Health()) / static_cast<float>(unitHealth->MaxHealth()));
}

void UnitHealthDisplay::ReleaseCoins() {
    FlyingUISpawner* spawner = CommonGameplayFacade::FlyingSpawner();
    // A scene without the coins' spawner loses the coins, not the rest of the death.
    if (spawner == nullptr) {
        engine::Log::Error("No FlyingUISpawner in the scene: the kill under \"" + GetName() + "\" releases no coins");
        return;
    }
    spawner->Spawn(GetTransform().Position(), QMath::RandomInt(kLeastCoins, kMostCoins), false);
}

bool UnitHealthDisplay::KilledByPlayer() const {
    const UnitHealth* health = unitHealth.Get();
    const engine::SceneObject* attacker = health != nullptr ? health->lastAttacker.Get() : nullptr;
    return attacker != nullptr && attacker->GetComponent<Player>() != nullptr;
}

RANKFIRE_COMPONENT(UnitHealthDisplay) {
    t.Field("unitHealth", &UnitHealthDisplay::unitHealth)
        .Field("uiValueContainer", &UnitHealthDisplay::uiValueContainer)
        .Field("uiHealthFilling", &UnitHealthDisplay::uiHealthFilling)
        .Field("_bar", &UnitHealthDisplay::_bar);
}

}  // namespace game
