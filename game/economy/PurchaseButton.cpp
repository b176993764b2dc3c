/*
 * Keeps a price button in step with the player's money: enabling it subscribes to money changes
 * and applies the current amount, each change is checked against the cost, and disabling ends the
 * subscription.
 */
#include "game/economy/PurchaseButton.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/persistence/QMath.h"

namespace game {

void PurchaseButton::SetCost(float cost) {
    priceLabel->SetText(std::to_string(QMath::Round(cost)) + "$");
    _cost = cost;
}

void PurchaseButton::OnEnable() {
    GameProgressionDatabase& db = engine::Required(CommonLazyFacade::Db());
    _moneyChanged.Bind(db, db.Money.Changed, this, [this](float money) { UpdateInteractivity(money); });
    // Money may have changed while the button was disabled and not subscribed, so the current
    // amount is applied at once.
    UpdateInteractivity(db.Money.Value());
}

void PurchaseButton::OnDisable() { _moneyChanged.Reset(); }

void PurchaseButton::UpdateInteractivity(float money) {
    // The unrounded cost decides, and an equal amount is enough: a cost of 49.6 is affordable with
    // 49.6.
    const bool affordable = money >= _cost;
    SetIsInteractive(affordable);
    const float alpha = affordable ? 1.0f : _disabledAlpha;
    for (const engine::Ref<engine::TextLabel>& label : otherActivityAssociatedLabels) label->SetAlpha(alpha);
}

RANKFIRE_COMPONENT(PurchaseButton) {
    t.Base<QButton>()
        .Field("priceLabel", &PurchaseButton::priceLabel)
        .Field("otherActivityAssociatedLabels", &PurchaseButton::otherActivityAssociatedLabels)
        .Field("_cost", &PurchaseButton::_cost);
}

}  // namespace game
