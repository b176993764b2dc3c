#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/skins/SkinForm.h"
#include "game/ui/ButtonListener.h"

namespace game {

// The shop's buy button: always offers the first skin not yet owned, in the cells' order, for its price. It dims
// while the money is short but stays clickable, and hides its parent once every skin is owned.
class TryBuyNextSkinOnClick : public ButtonListener {
public:
    static constexpr int kAffordabilityCheckFrames = 22;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::TextLabel> _priceLabel;
    std::vector<engine::Ref<SkinForm>> _skinForms;  // in purchase order

    void Start() override { HideIfAllSkinDiscovered(); }
    // Every 22nd frame: dimmed to GameplaySettings.disableBuySkinAlpha while the money is below the price.
    void Update() override;
    // Buys the next skin when the money covers it; a tap with too little money changes nothing but the log.
    void OnClick() override;

    // nullptr once every skin is owned.
    SkinForm* GetNextSkinToBuy() const;
    // Hides the button's parent when nothing is left to buy, else shows the next price.
    void HideIfAllSkinDiscovered();
};

}  // namespace game
