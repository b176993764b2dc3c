#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/QButton.h"

namespace game {

// A price button: usable exactly while the money covers its cost, with its associated labels dimmed with it.
class PurchaseButton : public QButton {
public:
    engine::Ref<engine::TextLabel> priceLabel;
    std::vector<engine::Ref<engine::TextLabel>> otherActivityAssociatedLabels;
    float _cost = 0.0f;

    float Cost() const { return _cost; }
    // Writes the price label ("<rounded cost>$") and stores the cost.
    void SetCost(float cost);

    // Follows the money while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Interactive exactly when money >= cost; the associated labels at alpha 1, or at _disabledAlpha.
    void UpdateInteractivity(float money);

private:
    engine::Subscription _moneyChanged;
};

}  // namespace game
